#pragma once

#include <vector>

class TDataConvertController;

// The top-level controllers of one wizard, for loading, saving and checking
// all pages at once.
class TConvertSessionFormMapper
{
public:
    void AddController(TDataConvertController *controller) { m_controllers.push_back(controller); }
    void LoadSessionOptions();
    void SaveSessionOptions();
    // False at the first controller that fails.
    bool Validate();

private:
    std::vector<TDataConvertController *> m_controllers;
};
