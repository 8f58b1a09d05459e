#pragma once

// Every page class of the conversion wizards.
#include "wizard/pages/ConvertDlg.h"
#include "wizard/pages/ItemMapDlg.h"
#include "wizard/pages/OpenQueryDlg.h"
#include "wizard/pages/OpenTableDlg.h"
#include "wizard/pages/OutputDlg.h"
#include "wizard/pages/SelectDestDBSchemaDlg.h"
#include "wizard/pages/SelectSourceDBSchemaDlg.h"
#include "wizard/pages/SetTableDlg.h"
#include "wizard/pages/SummaryDlg.h"
#include "wizard/pages/WizardDlg.h"
