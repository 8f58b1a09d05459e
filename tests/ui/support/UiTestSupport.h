#pragma once

#include "app/ErrorReporter.h"
#include "db_access/TestServers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

// Helpers of the window tests: a private configuration folder and home (the
// registry store, ~/.odbcinst.ini), answers to modal dialogs, and a record
// of the error reports.
namespace uitest {

// Points XDG_CONFIG_HOME and HOME at a folder of this test process, once.
inline const QString &PrivateHome()
{
    static QTemporaryDir home;
    static const bool set = [] {
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
        qputenv("HOME", home.path().toLocal8Bit());
        return true;
    }();
    (void)set;
    static const QString path = home.path();
    return path;
}

// The pending answers to modal windows; each test drops what it left
// pending (TModalScope), so no answer outlives the test that set it up.
inline QObject &PendingAnswers()
{
    static QObject pending;
    return pending;
}

class TModalScope
{
public:
    ~TModalScope() { qDeleteAll(PendingAnswers().children()); }
};

// Runs the action on the first visible modal window that matches, as soon
// as it is shown (the caller then opens it with exec). Gives up after the
// timeout; a test that waited in vain sees its own assertions fail.
inline void OnModal(const std::function<bool(QWidget *)> &match, const std::function<void(QWidget *)> &action,
                    int timeoutMs = 20000)
{
    auto *timer = new QTimer(&PendingAnswers());
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, match, action, clock, timeoutMs] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && match(modal)) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(20);
}

template <class T>
void OnModal(const std::function<void(T *)> &action)
{
    OnModal([](QWidget *widget) { return qobject_cast<T *>(widget) != nullptr; },
            [action](QWidget *widget) { action(qobject_cast<T *>(widget)); });
}

// Answers the next message box with the button and keeps its text.
inline void AnswerMessageBox(QString *text, QMessageBox::StandardButton answer = QMessageBox::Ok)
{
    OnModal<QMessageBox>([text, answer](QMessageBox *box) {
        if (text)
            *text = box->text();
        if (QAbstractButton *button = box->button(answer))
            button->click();
        else
            box->reject();
    });
}

// Error reports are kept instead of shown.
class TRecordingReporter : public IErrorReporter
{
public:
    TRecordingReporter() { SetErrorReporter(this); }
    ~TRecordingReporter() override { SetErrorReporter(nullptr); }
    void ShowErrorReport(const QString &message) override { Reports << message; }
    QStringList Reports;
};

inline QStringList PostgresVariables()
{
    return {"ODBCSYSINI", "LB_ODBC_PG_DRIVER", "LB_PG_HOST", "LB_PG_PORT", "LB_PG_DATABASE", "LB_PG_USER",
            "LB_PG_PASSWORD"};
}

} // namespace uitest
