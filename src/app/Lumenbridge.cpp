#include "app/Lumenbridge.h"

TLumenbridge::TLumenbridge() = default;

TLumenbridge *TLumenbridge::GetInstance()
{
    if (auto *existing = dynamic_cast<TLumenbridge *>(InstanceOrNull()))
        return existing;
    auto app = std::make_unique<TLumenbridge>();
    app->AfterConstruction();
    return app.release();
}
