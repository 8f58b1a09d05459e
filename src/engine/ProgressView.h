#pragma once

#include <QString>

// The widgets a TGUIProgressMonitor drives: a progress bar and the status,
// error and percent labels. The window implements it; the monitor decides
// every value, the view only shows them. Colours are 0xRRGGBB.
class IProgressView
{
public:
    virtual ~IProgressView() = default;

    // 0 with position 0: nothing known yet.
    virtual void SetBarMaximum(qint64 maximum) = 0;
    // Always within 0 ... the last maximum set.
    virtual void SetBarPosition(qint64 position) = 0;
    virtual void SetStatusText(const QString &text, const QString &hint) = 0;
    virtual void SetErrorText(const QString &text, const QString &hint) = 0;
    virtual void SetPercentText(const QString &text) = 0;
    // Set once when the monitor is bound.
    virtual void SetErrorTextColour(quint32 rgb) = 0;
};
