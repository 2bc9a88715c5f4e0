#pragma once
#include <string>

#include "UI/Layer/ModalLayer.h"
#include "engine/scene/Scene.h"
#include "support/ScriptedRpc.h"

namespace testenv {

// A dialog over a running scene whose server calls a test answers (ScriptedRpcTest): presses on
// the dialog's widgets and the rows of its lists.
class DialogRpcTest : public ScriptedRpcTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pushes the dialog on the layer stack and lets the answers set so far arrive.
    template <class L>
    L* open(engine::Ptr<L> layer) {
        push(layer.get());
        return layer.get();
    }
    void push(engine::Node* layer);
    // A press and release, as a finger would.
    static void press(engine::Widget* w);
    // A widget of row i (from 0) of a list of the dialog.
    static engine::Widget* in_row(ModalLayer* layer, const std::string& list, std::size_t i, const std::string& path);
    static std::size_t rows(ModalLayer* layer, const std::string& list);
    int bag(const std::string& item) const;

    engine::Ptr<engine::Scene> scene;
};

}  // namespace testenv
