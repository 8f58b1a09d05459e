#pragma once

#include <QByteArray>
#include <QString>

// One-call access to values of the current user's registry store
// (TRegistry). Keys are full paths such as "Software\Tarnwell\Lumenbridge".
// Store failures raise AppException.

// Opens the key, creating it when missing, and writes the text value.
void RegWriteString(const QString &key, const QString &name, const QString &value);
// Opens the key, creating it when missing. Answers the text of the value; a
// missing value is created empty, and the answer is empty.
QString RegReadString(const QString &key, const QString &name);
// The bytes of the binary value; empty when the key or the value is missing.
// Creates nothing.
QByteArray RegReadBinary(const QString &key, const QString &name);
// Opens the key, creating it when missing, and writes the bytes as binary data.
void RegWriteBinary(const QString &key, const QString &name, const QByteArray &value);
