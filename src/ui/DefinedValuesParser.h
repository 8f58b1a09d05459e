#pragma once

#include <QString>
#include <QStringList>

// Substitution values of the SQL window. A line whose first word is DEFINE
// defines values: "DEFINE tab = ORDERS" or several at once, blanks around
// "=" ignored, double quotes grouping a value with blanks. "&&name" then
// stands for the value wherever it occurs (also inside literals). DEFINE
// lines are commands of the window, not SQL: they stay in the editor but are
// not sent to the database.
class TDefinedValuesParser
{
public:
    // Reads the DEFINE lines of text (the earlier definitions are dropped).
    void CollectDefinitions(const QString &text);
    // "name=value" entries in order of definition.
    const QStringList &Definitions() const { return m_definitions; }
    // The value of a definition (names compared without case); a null text
    // when it is not defined (the last definition of a name wins).
    QString Value(const QString &name) const;
    // Every "&&name" with a definition replaced by its value.
    QString ApplyDefinitions(const QString &text) const;
    // The text with its DEFINE lines emptied.
    static QString WithoutDefinitionLines(const QString &text);
    static bool IsDefinitionLine(const QString &line);

private:
    QStringList m_definitions;
};
