/*
 * Keeps an ini file as its list of lines plus an index of sections and entries that Parse rebuilds
 * after every edit, so the line numbers in the index match m_lines. Edits change single lines in
 * place and keep comments, spacing and unknown lines. Section and key names match trimmed and
 * case-insensitively, and the first match wins. ToText rejoins the lines with the line end found
 * in the source text.
 */
#include "app/IniDocument.h"

#include "app/AppException.h"
#include "app/ExactText.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

bool SameName(const QString &a, const QString &b)
{
    // Example: " Data " and "data" count as the same name.
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

bool HasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

bool IsEnclosedInQuotes(const QString &text)
{
    if (text.size() < 2)
        return false;
    const QChar first = text.front();
    return (first == QLatin1Char('"') || first == QLatin1Char('\'')) && text.back() == first;
}

QString DetectLineEnd(const QString &text)
{
    // Only the first break decides, and ToText uses it for every line, so a file that mixes line
    // ends is rewritten with one kind; a text without breaks gets CR LF.
    const qsizetype breakAt = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (breakAt < 0)
        return QStringLiteral("\r\n");
    if (text.at(breakAt) == QLatin1Char('\n'))
        return QStringLiteral("\n");
    // Example: "a\rb" gives CR, and "a\r\nb" gives CR LF.
    return text.mid(breakAt, 2) == QStringLiteral("\r\n") ? QStringLiteral("\r\n") : QStringLiteral("\r");
}

// A lone surrogate half has no encoding in any Unicode file: written, it
// would read back as another character.
void CheckStorable(const QString &what, const QString &text)
{
    if (ExactText::HasLoneSurrogate(text))
        throw AppException(QStringLiteral("%1 holds a lone surrogate character, which an ini file cannot store.").arg(what));
}

void CheckSectionName(const QString &section)
{
    CheckStorable(QStringLiteral("The ini section name"), section);
    // A break in the name would split the header line in two.
    if (HasLineBreak(section))
        throw AppException(QStringLiteral("Invalid ini section name \"%1\": it contains a line break.").arg(section));
}

void CheckKeyName(const QString &key)
{
    CheckStorable(QStringLiteral("The ini key name"), key);
    const QString name = key.trimmed();
    // Each refused form would read back as something else: an empty name or one holding "=" breaks
    // the key/value split, ";" starts a comment and "[" a header.
    if (name.isEmpty() || HasLineBreak(name) || name.contains(QLatin1Char('=')) || name.startsWith(QLatin1Char(';'))
        || name.startsWith(QLatin1Char('[')))
        throw AppException(QStringLiteral("Invalid ini key name \"%1\".").arg(key));
}

void CheckValue(const QString &key, const QString &value)
{
    // A line break would end the entry early and turn the rest of the value
    // into entries or sections of its own.
    if (HasLineBreak(value))
        throw AppException(QStringLiteral("The value of ini key \"%1\" contains a line break.").arg(key));
    CheckStorable(QStringLiteral("The value of ini key \"%1\"").arg(key), value);
}

} // namespace

TIniDocument::TIniDocument(const QString &text)
    : m_lineEnd(DetectLineEnd(text))
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    if (!text.isEmpty()) {
        m_lines = text.split(lineBreak);
        // A final line end closes the last line; it does not open another.
        if (m_lines.last().isEmpty())
            m_lines.removeLast();
    }
    Parse();
}

void TIniDocument::Parse()
{
    m_sections.clear();
    m_strayLines.clear();
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString line = m_lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        const qsizetype closing = line.lastIndexOf(QLatin1Char(']'));
        // A header is any line that starts with "[" and has a later "]"; text after the last "]"
        // is ignored, and "[]" names an empty section.
        if (line.startsWith(QLatin1Char('[')) && closing > 0) {
            m_sections.push_back(Section{line.mid(1, closing - 1).trimmed(), i, {}});
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Lines before the first header, and lines with no key before "=", are kept as stray lines
        // and never read as entries.
        if (m_sections.empty() || equals <= 0) {
            m_strayLines.push_back(i);
            continue;
        }
        const QString &original = m_lines.at(i);
        // The key comes from the trimmed line but the raw value from the untrimmed one, so
        // ValueAsRead sees the value's own spacing.
        m_sections.back().entries.push_back(
            Entry{line.left(equals).trimmed(), original.mid(original.indexOf(QLatin1Char('=')) + 1), i});
    }
}

QString TIniDocument::ToText() const
{
    QString text;
    // Every line gets the line end, the last included, so a file without a final break gains one.
    for (const QString &line : m_lines)
        text += line + m_lineEnd;
    return text;
}

QStringList TIniDocument::SectionNames() const
{
    QStringList names;
    for (const Section &section : m_sections) {
        // A repeated header is listed once, under the spelling met first.
        if (!names.contains(section.name, Qt::CaseInsensitive))
            names.append(section.name);
    }
    return names;
}

bool TIniDocument::HasSection(const QString &section) const
{
    return FindSection(section) != nullptr;
}

QStringList TIniDocument::KeyNames(const QString &section) const
{
    QStringList names;
    if (const Section *found = FindSection(section)) {
        for (const Entry &entry : found->entries) {
            if (!names.contains(entry.key, Qt::CaseInsensitive))
                names.append(entry.key);
        }
    }
    return names;
}

std::optional<QString> TIniDocument::Value(const QString &section, const QString &key) const
{
    const Section *found = FindSection(section);
    const Entry *entry = found ? FindEntry(*found, key) : nullptr;
    if (!entry)
        return std::nullopt;
    // Example: a raw value of ' "a b" ' reads as a b; only one pair of matching outer quotes is
    // removed.
    return ValueAsRead(entry->rawValue);
}

void TIniDocument::SetValue(const QString &section, const QString &key, const QString &value)
{
    CheckSectionName(section);
    CheckKeyName(key);
    CheckValue(key, value);
    const Section *found = FindSection(section);
    if (!found) {
        // A new section goes to the end of the file, together with its first entry.
        m_lines.append(QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
        m_lines.append(key.trimmed() + QLatin1Char('=') + Protected(value));
        Parse();
        return;
    }
    if (const Entry *entry = FindEntry(*found, key)) {
        // The file's own spelling of the key stays.
        m_lines[entry->line] = entry->key + QLatin1Char('=') + Protected(value);
        Parse();
        return;
    }
    // The new key goes right after the section's last entry, or after its header when it has no
    // entries, so comments and blank lines at the end of the section stay below it.
    const int after = found->entries.empty() ? found->headerLine : found->entries.back().line;
    InsertLine(after + 1, key.trimmed() + QLatin1Char('=') + Protected(value));
}

void TIniDocument::AddSection(const QString &section)
{
    CheckSectionName(section);
    // An existing section, in any spelling of case, is left as it is.
    if (HasSection(section))
        return;
    m_lines.append(QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
    Parse();
}

bool TIniDocument::RemoveKey(const QString &section, const QString &key)
{
    const Section *found = FindSection(section);
    if (!found)
        return false;
    std::vector<int> lines;
    for (const Entry &entry : found->entries) {
        // Every duplicate of the key in the first matching section is removed, whereas SetValue
        // changes only the first one.
        if (SameName(entry.key, key))
            lines.push_back(entry.line);
    }
    RemoveLines(lines);
    return !lines.empty();
}

bool TIniDocument::RemoveSection(const QString &section)
{
    std::vector<int> lines;
    for (size_t s = 0; s < m_sections.size(); ++s) {
        // Every section with the name is removed, each from its header up to the next header,
        // along with its comments and stray lines.
        if (!SameName(m_sections[s].name, section))
            continue;
        const int end = s + 1 < m_sections.size() ? m_sections[s + 1].headerLine : int(m_lines.size());
        for (int line = m_sections[s].headerLine; line < end; ++line)
            lines.push_back(line);
    }
    RemoveLines(lines);
    return !lines.empty();
}

QString TIniDocument::ValueAsRead(const QString &rawValue)
{
    const QString value = rawValue.trimmed();
    return IsEnclosedInQuotes(value) ? value.mid(1, value.size() - 2) : value;
}

QString TIniDocument::Protected(const QString &value)
{
    // Example: a b stays as it is, but " x" would read back as "x", so it is written as "" x"",
    // which reads back as " x".
    if (ValueAsRead(value) == value)
        return value;
    return QLatin1Char('"') + value + QLatin1Char('"');
}

const TIniDocument::Section *TIniDocument::FindSection(const QString &section) const
{
    const auto found = std::find_if(m_sections.begin(), m_sections.end(),
                                    [&](const Section &candidate) { return SameName(candidate.name, section); });
    // The pointer stays valid only until the next Parse, which every edit calls.
    return found == m_sections.end() ? nullptr : &*found;
}

const TIniDocument::Entry *TIniDocument::FindEntry(const Section &section, const QString &key)
{
    const auto found = std::find_if(section.entries.begin(), section.entries.end(),
                                    [&](const Entry &candidate) { return SameName(candidate.key, key); });
    return found == section.entries.end() ? nullptr : &*found;
}

void TIniDocument::InsertLine(int index, const QString &text)
{
    m_lines.insert(index, text);
    Parse();
}

void TIniDocument::RemoveLines(const std::vector<int> &lineNumbers)
{
    std::vector<int> descending = lineNumbers;
    // Removing from the highest index down keeps the lower indexes pointing at their lines.
    std::sort(descending.rbegin(), descending.rend());
    for (int line : descending)
        m_lines.removeAt(line);
    Parse();
}
