#pragma once

// Readable failure messages for texts and lists of texts; one definition for
// every test binary, shared with the test-server helpers.
#include "db_access/TestServers.h"
