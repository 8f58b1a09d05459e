#pragma once

#include <QString>
#include <QStringList>

// Name lists of session keys as comma-delimited text: names joined by ",";
// a name that is empty or holds a blank, a control character, a comma or a
// double quote is enclosed in double quotes with its inner double quotes
// doubled. Reading honours the quotes, so every name reads back as written.
namespace CommaText {

QString Join(const QStringList &names);
// Blanks around an unquoted name are dropped; an empty text gives no name.
// Text after a closing quote, up to the next comma, belongs to the same name.
QStringList Split(const QString &text);

} // namespace CommaText
