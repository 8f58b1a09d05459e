#include "wizard/ControlEvents.h"

#include "app/AppException.h"
#include "app/ErrorReporter.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

namespace {

// The handlers of one control, kept as a child object so that they go with
// the control.
class TControlEventTable : public QObject
{
public:
    explicit TControlEventTable(QObject *control) : QObject(control) {}

    QHash<QString, TNotifyEvent> Handlers;
    QSet<QString> Connected;

    // An error of a handler (a source that cannot be read) goes to the
    // application's error report: it must not unwind through the event loop.
    void Fire(const QString &eventName)
    {
        const TNotifyEvent handler = Handlers.value(eventName);
        if (!handler)
            return;
        try {
            handler(parent());
        } catch (const AppException &error) {
            ErrorReporter().ShowErrorReport(error.message());
        } catch (const std::exception &error) {
            ErrorReporter().ShowErrorReport(QString::fromLocal8Bit(error.what()));
        }
    }
};

TControlEventTable *Table(QObject *control, bool create)
{
    // The table class has no meta-object of its own: find it by C++ type,
    // not by findChild, which would take any child object for it.
    TControlEventTable *table = nullptr;
    for (QObject *child : control->children()) {
        if ((table = dynamic_cast<TControlEventTable *>(child)))
            break;
    }
    if (!table && create)
        table = new TControlEventTable(control);
    return table;
}

// Connects the control's signal for the event to the table; false when the
// control has no such event.
bool Connect(QObject *control, const QString &eventName, TControlEventTable *table)
{
    auto fire = [table, eventName] { table->Fire(eventName); };
    if (eventName == QLatin1String("OnChange")) {
        if (auto *combo = qobject_cast<QComboBox *>(control)) {
            if (table)
                QObject::connect(combo, &QComboBox::currentIndexChanged, table, fire);
            return true;
        }
        if (auto *spin = qobject_cast<QSpinBox *>(control)) {
            if (table)
                QObject::connect(spin, &QSpinBox::valueChanged, table, fire);
            return true;
        }
        if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            if (table)
                QObject::connect(edit, &QLineEdit::textChanged, table, fire);
            return true;
        }
        if (auto *text = qobject_cast<QPlainTextEdit *>(control)) {
            if (table)
                QObject::connect(text, &QPlainTextEdit::textChanged, table, fire);
            return true;
        }
        if (auto *text = qobject_cast<QTextEdit *>(control)) {
            if (table)
                QObject::connect(text, &QTextEdit::textChanged, table, fire);
            return true;
        }
        return false;
    }
    if (eventName == QLatin1String("OnClick")) {
        if (auto *check = qobject_cast<QCheckBox *>(control)) {
            if (table)
                QObject::connect(check, &QCheckBox::toggled, table, fire);
            return true;
        }
        if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            if (table)
                QObject::connect(button, &QAbstractButton::clicked, table, fire);
            return true;
        }
    }
    return false;
}

} // namespace

namespace ControlEvents {

bool Supports(QObject *control, const QString &eventName)
{
    return control && Connect(control, eventName, nullptr);
}

void SetHandler(QObject *control, const QString &eventName, TNotifyEvent handler)
{
    if (!Supports(control, eventName))
        throw AppException(QStringLiteral("The control '%1' has no event '%2'.")
                               .arg(control ? control->objectName() : QString(), eventName));
    TControlEventTable *table = Table(control, true);
    if (!table->Connected.contains(eventName)) {
        Connect(control, eventName, table);
        table->Connected.insert(eventName);
    }
    table->Handlers.insert(eventName, std::move(handler));
}

TNotifyEvent Handler(QObject *control, const QString &eventName)
{
    TControlEventTable *table = control ? Table(control, false) : nullptr;
    return table ? table->Handlers.value(eventName) : TNotifyEvent();
}

} // namespace ControlEvents
