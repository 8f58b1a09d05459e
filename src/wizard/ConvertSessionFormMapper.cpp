/*
 * Runs load, save and validation over the registered controllers in the order they were added.
 * Validation stops at the first controller that refuses, so later ones are not checked.
 */
#include "wizard/ConvertSessionFormMapper.h"

#include "wizard/DataConvertController.h"

void TConvertSessionFormMapper::LoadSessionOptions()
{
    for (TDataConvertController *controller : m_controllers)
        controller->LoadSessionOptions();
}

void TConvertSessionFormMapper::SaveSessionOptions()
{
    for (TDataConvertController *controller : m_controllers)
        controller->SaveSessionOptions();
}

bool TConvertSessionFormMapper::Validate()
{
    for (TDataConvertController *controller : m_controllers) {
        if (!controller->Validate())
            return false;
    }
    return true;
}
