#pragma once

#include <QString>

// The data-set field types. Values keep the classic data-set order so that
// names stored in session files and type maps mean the same member; members
// this program does not interpret pass through unchanged.
enum TFieldType {
    ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat,
    ftCurrency, ftBCD, ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes,
    ftAutoInc, ftBlob, ftMemo, ftGraphic, ftFmtMemo, ftParadoxOle,
    ftDBaseOle, ftTypedBinary, ftCursor, ftFixedChar, ftWideString,
    ftLargeint, ftADT, ftArray, ftReference, ftDataSet, ftOraBlob, ftOraClob,
    ftVariant, ftInterface, ftIDispatch, ftGuid, ftTimeStamp, ftFMTBcd,
    ftFixedWideChar, ftWideMemo, ftOraTimeStamp, ftOraInterval, ftLongWord,
    ftShortint, ftByte, ftExtended, ftConnection, ftParams, ftStream,
    ftTimeStampOffset, ftObject, ftSingle
};

// "ftString" for ftString and so on.
QString FieldTypeName(TFieldType type);
// The member named (case-insensitive); ftUnknown for an unknown name.
TFieldType FieldTypeFromName(const QString &name);

bool IsDateTimeFieldType(TFieldType type);    // ftDate .. ftTimeStampOffset
bool IsIntegerFieldType(TFieldType type);     // 8 to 64-bit integers
bool IsBinaryFieldType(TFieldType type);      // ftBytes, ftVarBytes, blobs
bool IsLargeObjectFieldType(TFieldType type); // blobs and memos of any kind
bool IsTextLargeObjectFieldType(TFieldType type); // ftMemo, ftFmtMemo, ftWideMemo, ftOraClob
