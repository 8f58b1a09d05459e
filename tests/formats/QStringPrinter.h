#pragma once

#include "support/QStringPrinter.h"
