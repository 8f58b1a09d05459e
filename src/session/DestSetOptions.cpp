/*
 * The out-of-line destructor needs TDestOptions complete.
 */
#include "session/DestSetOptions.h"

#include "session/DestOptions.h"

TDestSetOptions::TDestSetOptions(const QString &destType) : m_destType(destType) {}

TDestSetOptions::~TDestSetOptions() = default;
