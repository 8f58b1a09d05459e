#pragma once

// The declaration is missing.
