#pragma once

#include <QString>

class QWidget;

// Asks the user for the value of a script macro ("&name") that no DEFINE
// line gave. Answers false when the user cancelled.
class ISqlMacroPrompt
{
public:
    virtual ~ISqlMacroPrompt() = default;
    virtual bool AskValue(const QString &name, QString &value) = 0;
};

// The windowed prompt: an input box titled "Set Value".
class TInputBoxMacroPrompt : public ISqlMacroPrompt
{
public:
    explicit TInputBoxMacroPrompt(QWidget *parent) : m_parent(parent) {}
    bool AskValue(const QString &name, QString &value) override;

private:
    QWidget *m_parent;
};
