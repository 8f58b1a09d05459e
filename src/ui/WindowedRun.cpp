#include "ui/WindowedRun.h"

#include "app/AppServices.h"
#include "app/RttiUtil.h"
#include "ui/MainForm.h"

#include <QApplication>
#include <memory>

void TWindowedRun::RunMainWindow(const QString &title)
{
    QApplication::setApplicationName(title);
    QApplication::setApplicationDisplayName(title);
    std::unique_ptr<QObject> form(TRttiUtil::CreateComponent(QStringLiteral("UMainForm.TMainForm"), nullptr));
    auto *window = qobject_cast<QWidget *>(form.get());
    if (!window)
        throw TRttiUtil::CastError(QStringLiteral("TComponent"), QStringLiteral("TMainForm"),
                                   QString::fromLatin1(form->metaObject()->className()));
    window->setAttribute(Qt::WA_QuitOnClose, true);
    window->show();
    QApplication::exec();
}
