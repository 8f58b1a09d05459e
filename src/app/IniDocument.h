#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The text of an ini file, read and edited by the private-profile rules of
// Windows, so that files written by either platform read the same:
// - "[name]" opens a section; the name runs to the last "]" and is trimmed;
// - "key=value" is an entry; the key runs to the first "=" and is trimmed;
// - a line whose first non-blank character is ";" is a comment;
// - section and key names are compared without case; when a name occurs
//   twice, the first occurrence is the one that is read and written;
// - a value as read is trimmed, and one pair of equal single or double
//   quotation marks enclosing the whole value is dropped.
// Lines that are none of these (blank lines, comments, entries before the
// first section, stray text) are kept as they are: an edit changes only the lines
// it has to, so comments, order and unknown content survive every write.
class TIniDocument
{
public:
    struct Entry
    {
        QString key;
        QString rawValue; // the text after "=", untrimmed
        int line = 0;     // zero-based line number
    };
    struct Section
    {
        QString name;
        int headerLine = 0;
        std::vector<Entry> entries;
    };

    TIniDocument() = default;
    // Lines may end in CR LF, LF or CR; the first line end found is the one
    // that ToText writes (CR LF when the text has none).
    explicit TIniDocument(const QString &text);

    // Every line, the last included, ends with the document's line end.
    QString ToText() const;
    QString LineEnd() const { return m_lineEnd; }
    void SetLineEnd(const QString &lineEnd) { m_lineEnd = lineEnd; }

    // Section names in file order, each name once (first spelling).
    QStringList SectionNames() const;
    bool HasSection(const QString &section) const;
    // Key names of the section in file order, each once (first spelling).
    QStringList KeyNames(const QString &section) const;
    // The value as read (trimmed and unquoted), or none when the key is missing.
    std::optional<QString> Value(const QString &section, const QString &key) const;

    // Replaces the value of the key, or adds the key after the last entry of
    // the section, or adds the section at the end. The value is written so
    // that it reads back unchanged (see Protected). Names and values that
    // would break the line structure raise AppException.
    void SetValue(const QString &section, const QString &key, const QString &value);
    // Adds an empty section at the end when it is missing.
    void AddSection(const QString &section);
    // Removes every entry of that key in the section; false when there was none.
    bool RemoveKey(const QString &section, const QString &key);
    // Removes every occurrence of the section with all its lines; false when missing.
    bool RemoveSection(const QString &section);

    // Every parsed section, duplicates included, in file order.
    const std::vector<Section> &Sections() const { return m_sections; }
    // Zero-based numbers of the lines that are neither section headers,
    // entries, comments nor blank (text outside any section included); the
    // rules ignore them.
    const std::vector<int> &StrayLines() const { return m_strayLines; }

    // A raw value as the rules read it: trimmed, one pair of enclosing quotes dropped.
    static QString ValueAsRead(const QString &rawValue);
    // The raw text that reads back as the value: the value itself, or the value
    // in double quotes when reading would otherwise trim or unquote it.
    static QString Protected(const QString &value);

private:
    void Parse();
    const Section *FindSection(const QString &section) const;
    static const Entry *FindEntry(const Section &section, const QString &key);
    void InsertLine(int index, const QString &text);
    void RemoveLines(const std::vector<int> &lineNumbers);

    QStringList m_lines;
    QString m_lineEnd = QStringLiteral("\r\n");
    std::vector<Section> m_sections;
    std::vector<int> m_strayLines;
};
