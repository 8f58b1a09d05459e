#pragma once

// The main window's single entry point for its child windows.
class TFormManager
{
public:
    virtual ~TFormManager() = default;

    virtual void ActivatePage(int index) = 0;
    virtual int GetPageCount() const = 0;
    virtual void CloseAllChildren() = 0;
};
