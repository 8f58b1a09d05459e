/*
 * Moves the error tolerance and log file between the summary page and the misc options. CreateView
 * sets up the controls and a default log name. Every change of the name is probed by opening the
 * file for appending, and a name that fails is reported and cleared.
 */
#include "wizard/ConvertMiscController.h"

#include "app/AppException.h"
#include "app/FileUtil.h"
#include "app/UserMessage.h"
#include "session/ConvertMiscOptions.h"
#include "wizard/CheckedCast.h"
#include "wizard/ConvertRowsSelectUIPackage.h"
#include "wizard/WizardNames.h"

#include <QAbstractButton>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>
#include <limits>

void TConvertMiscController::SetOptions(TDataConvertModel *options)
{
    TDataConvertController::SetOptions(options);
    // A model of another class raises a cast error here; load and save use this typed pointer.
    m_miscOptions = CheckedCast<TConvertMiscOptions>(options, WizardNames::DeclaredModel);
}

QString TConvertMiscController::DefaultLogFile()
{
    return FileUtil::UserDataFolder(QStringLiteral("Lumenbridge")) + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
           + QStringLiteral(".log");
}

QString TConvertMiscController::LogFileProblem(const QString &fileName)
{
    // Taken before opening, because the open itself creates a missing file.
    const bool existed = QFileInfo::exists(fileName);
    QFile file(fileName);
    // Append without writing: an existing file keeps its contents.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return file.errorString();
    file.close();
    // Removes only a file this probe created; a file that was already there stays.
    if (!existed)
        file.remove();
    return QString();
}

void TConvertMiscController::CreateView()
{
    m_package = CheckedCast<TConvertMiscUIPackage>(UIPackage(), WizardNames::DeclaredPackage);
    m_package->edtLogFile->setReadOnly(true);
    // A spin box defaults to a maximum of 99; raising it to the largest int lets any error count
    // be entered.
    m_package->edtErrorsToAllow->setMaximum(std::numeric_limits<int>::max());
    // Every text change is probed, including the default and loaded names. A failing name is
    // cleared, which fires once more with an empty text that CheckLogFile ignores.
    QObject::connect(m_package->edtLogFile, &QLineEdit::textChanged, m_package->edtLogFile, [this] { CheckLogFile(); });
    if (m_package->btnLogFile)
        QObject::connect(m_package->btnLogFile, &QAbstractButton::clicked, m_package->btnLogFile,
                         [this] { BrowseLogFile(); });
    // An error while building the default name is shown as a message and leaves the field empty.
    try {
        m_package->edtLogFile->setText(DefaultLogFile());
    } catch (const AppException &error) {
        UserMessage().ShowMessage(error.message());
    }
}

void TConvertMiscController::CheckLogFile()
{
    const QString name = m_package->edtLogFile->text();
    if (name.isEmpty())
        return;
    const QString problem = LogFileProblem(name);
    if (problem.isEmpty())
        return;
    UserMessage().ShowMessage(QStringLiteral("Can not create log file \"") + name + QStringLiteral("\": ") + problem
                              + QStringLiteral(", please select another file."));
    m_package->edtLogFile->clear();
}

void TConvertMiscController::BrowseLogFile()
{
    const QString name = QFileDialog::getSaveFileName(m_package->edtLogFile->window(), QObject::tr("Log File"),
                                                      m_package->edtLogFile->text(),
                                                      QObject::tr("Log files (*.log);;All files (*)"), nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (!name.isEmpty())
        m_package->edtLogFile->setText(name);
}

void TConvertMiscController::DoLoadSessionOptions()
{
    m_package->edtErrorsToAllow->setValue(m_miscOptions->ErrorsToAllow);
    m_package->edtLogFile->setText(m_miscOptions->LogFile);
}

void TConvertMiscController::DoSaveSessionOptions()
{
    m_miscOptions->ErrorsToAllow = m_package->edtErrorsToAllow->value();
    m_miscOptions->LogFile = m_package->edtLogFile->text();
}
