#include "ui/MainForm.h"

#include <QCoreApplication>
#include <QLabel>

TMainForm::TMainForm(QObject *owner)
    : QMainWindow(qobject_cast<QWidget *>(owner))
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QCoreApplication::applicationName());
    auto *placeholder = new QLabel(tr("Log on to DB2 and Oracle to start a conversion."), this);
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);
    resize(900, 600);
}
