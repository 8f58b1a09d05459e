#pragma once

// The run settings an item needs besides its source and destination.
class IConvertMiscSettings
{
public:
    virtual ~IConvertMiscSettings() = default;

    // 0 = no limit.
    virtual int GetErrorsToAllow() const = 0;
};
