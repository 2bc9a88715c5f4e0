#pragma once
#include <string>

#include "GameEx/Foundations/GameObject.h"
#include "engine/anim/ParticleSystemNode.h"
#include "engine/anim/SkeletonNode.h"

// The contract every piece visual keeps: a skeletal body of its own (a fresh object of a pooled
// resource key, never returned to a pool), the visual as a child of its owner's node while it is
// the owner's component, one-shot effects handed to the scene's effect layer at the owner's
// place, and a hint flag so that a running hint is not restarted.
class SugarVisual : public GameObject {
public:
    engine::SkeletonNode* body() const { return c_body_.get(); }

protected:
    // The body joins the visual at body_z; the visual joins its owner at assemble_z.
    explicit SugarVisual(const std::string& body_key, int body_z = 0, int assemble_z = 0);

    // "assemble", "disassemble" and "destroy".
    static ListenerConfig attachment_listeners();

    // A pooled particle system of the key at the owner's place (or last place, once it has left
    // the board), removing itself when done, handed to the scene; nothing without a scene.
    void add_particle(const char* key, int z_order, double scale = 1);
    // A pooled skeleton of the key at the owner's place playing the animation once, scaled,
    // handed to the scene and removing itself after `life` seconds; nothing without a scene.
    void add_skeleton_effect(const char* key, const std::string& animation, double scale, double life,
                             int z_order = 0);
    // Hands a one-shot effect to the scene's effect layer at the owner's place.
    void add_effect(engine::Node* effect);
    // A free object of a pooled resource key of the expected kind.
    template <class T>
    engine::Ptr<T> pooled(const std::string& key) const;
    // The three particles a coloured piece leaves where it was removed.
    void add_remove_particles();
    // Draws the owner above its neighbours while it is selected, and back at its own z order.
    void lift_owner();
    void lower_owner();
    // Starts the hint loop unless it already plays; queued, it follows what the track plays.
    void highlight_on(int track, const char* animation, bool queued = false);
    void highlight_off(int track, const char* animation, bool queued = false);
    // The "radius" hook of every piece visual: scale = radius / 64.
    void after_set_radius(Message& message);
    // The "color" hook of a body whose skins are the colours: the skin becomes the colour. "random"
    // is the piece's draw flag, drawn when it enters the board, so it leaves the skin as it is.
    void after_set_color(Message& message);

    // Puts a fresh body of another pooled resource key in place of the current one.
    void replace_body(const std::string& body_key, int body_z = 0);

    // The row of a message the kind answers with nothing.
    void on_nothing(Message&) {}
    // Takes the body off; a kind that holds more nodes takes them off too and then calls this.
    void on_destroy(Message& message);

private:
    engine::Ptr<engine::Node> pooled_node(const std::string& key) const;
    [[noreturn]] static void throw_wrong_kind(const std::string& key);
    void on_assemble(Message& message);
    void on_disassemble(Message& message);

    engine::Ptr<engine::SkeletonNode> c_body_;
    int n_assemble_z_ = 0;
    bool b_highlighted_ = false;
    // The owner's z order before it was lifted above its neighbours.
    int n_owner_z_order_ = 0;
};

template <class T>
engine::Ptr<T> SugarVisual::pooled(const std::string& key) const {
    auto node = engine::ptr_cast<T>(pooled_node(key));
    if (!node) throw_wrong_kind(key);
    return node;
}
