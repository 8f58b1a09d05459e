/*
 * The destructor is defined here, where TSourceOptions is a complete type, so the unique_ptr
 * member can delete it.
 */
#include "session/SourceSetOptions.h"

#include "session/SourceOptions.h"

TSourceSetOptions::TSourceSetOptions(const QString &sourceType) : m_sourceType(sourceType) {}

TSourceSetOptions::~TSourceSetOptions() = default;
