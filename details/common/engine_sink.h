#pragma once

#include "details/common/context.h"
#include "returnform/return_engine.h"

namespace details {

// The return engine's boxes as a list form's target: each write is one change of the box with
// its recalculation, never cut by the box's maximum length.
class EngineBoxSink final : public BoxSink {
public:
    explicit EngineBoxSink(returnform::ReturnEngine& engine) : engine_(engine) {}
    void setBoxText(int box, const QString& text) override { engine_.setText(box, text); }

private:
    returnform::ReturnEngine& engine_;
};

} // namespace details
