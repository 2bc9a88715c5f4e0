#pragma once
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/base/Geometry.h"

namespace engine {

class Action;
class PhysicsBody;
class Renderer;
class Scene;

// A scene-graph node. Position is the anchor point's place in the parent's space; rotation is
// in degrees, clockwise; a parent retains its children.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    Node();
    ~Node() override;

    static Ptr<Node> create() { return make<Node>(); }

    // ---- hierarchy ----
    void add_child(Node* child, int z_order = 0, int tag = kInvalidTag);
    void add_child(Node* child, int z_order, const std::string& name);
    // Adds a child this node does not retain, for a child that holds this node (the root object
    // of a level holding its scene), so that the two make no cycle: the child's own holders keep
    // it, and a child that is destroyed leaves. The caller holds the child.
    void add_unretained_child(Node* child, int z_order = 0);
    // cleanup stops the child's actions and scheduler entries, as when it leaves for good.
    void remove_child(Node* child, bool cleanup = true);
    void remove_from_parent(bool cleanup = true);
    void remove_all_children(bool cleanup = true);
    Node* parent() const { return parent_; }
    const std::vector<Ptr<Node>>& children() const { return children_; }
    std::size_t child_count() const { return children_.size(); }
    Node* child_by_name(const std::string& name) const;
    Node* child_by_tag(int tag) const;
    // Depth-first search below this node for the first node of that name.
    Node* find_descendant(const std::string& name) const;
    // The scene this node belongs to, or null.
    Scene* scene() const;
    // Children sorted by z order, then by order of arrival.
    void sort_children();

    // ---- attributes ----
    void set_name(const std::string& n) { name_ = n; }
    const std::string& name() const { return name_; }
    void set_tag(int t) { tag_ = t; }
    int tag() const { return tag_; }
    void set_local_z_order(int z);
    int local_z_order() const { return z_order_; }
    void set_visible(bool v) { visible_ = v; }
    bool visible() const { return visible_; }
    void set_position(const Vec2& p) { position_ = p; dirty_ = true; if (physics_body_) body_follow(); }
    void set_position(double x, double y) { set_position(Vec2(x, y)); }
    const Vec2& position() const { return position_; }
    void set_anchor_point(const Vec2& a) { anchor_ = a; dirty_ = true; }
    const Vec2& anchor_point() const { return anchor_; }
    void set_scale(double s) { scale_x_ = scale_y_ = s; dirty_ = true; }
    void set_scale_x(double s) { scale_x_ = s; dirty_ = true; }
    void set_scale_y(double s) { scale_y_ = s; dirty_ = true; }
    double scale() const { return scale_x_; }
    double scale_x() const { return scale_x_; }
    double scale_y() const { return scale_y_; }
    void set_rotation(double deg) { rotation_ = deg; dirty_ = true; if (physics_body_) body_follow(); }
    double rotation() const { return rotation_; }
    void set_opacity(int o) { opacity_ = o < 0 ? 0 : (o > 255 ? 255 : o); }
    int opacity() const { return opacity_; }
    void set_color(const Color3& c) { color_ = c; }
    const Color3& color() const { return color_; }
    virtual void set_content_size(const Size& s) { content_size_ = s; dirty_ = true; }
    const Size& content_size() const { return content_size_; }
    // Free slot for whoever owns the node (a game object on a layout node, say).
    Value& user_value() { return user_value_; }

    // ---- physics ----
    // The body follows this node's moves and joins its scene's physics world while the node runs
    // there; after each world step the node follows the body. Null detaches the current body.
    void set_physics_body(PhysicsBody* body);
    PhysicsBody* physics_body() const { return physics_body_.get(); }

    // ---- transforms ----
    Affine node_to_parent() const;
    Affine node_to_world() const;
    Vec2 convert_to_world_space(const Vec2& p) const { return node_to_world().apply(p); }
    Vec2 convert_to_node_space(const Vec2& world) const { return node_to_world().inverse().apply(world); }
    Vec2 world_position() const;
    // Axis-aligned box of the content in the parent's space.
    Rect bounding_box() const;

    // ---- life in the running scene ----
    virtual void on_enter();
    virtual void on_exit();
    // Leaves for good: stops actions and scheduler entries of this node and its children.
    virtual void cleanup();
    bool is_running() const { return running_; }

    // ---- actions and scheduling ----
    Action* run_action(Action* action);
    void stop_all_actions();
    void stop_action(Action* action);
    void stop_action_by_tag(int tag);
    Action* action_by_tag(int tag) const;
    std::size_t running_action_count() const;
    // Repeating entry under a key; interval 0 runs every frame; repeat < 0 for ever, else
    // the callback runs repeat + 1 times.
    void schedule(std::function<void(double)> cb, const std::string& key, double interval = 0,
                  int repeat = -1, double delay = 0);
    void schedule_once(std::function<void(double)> cb, const std::string& key, double delay);
    void unschedule(const std::string& key);
    void unschedule_all();
    bool is_scheduled(const std::string& key) const;
    void pause();   // actions and entries of this node stop advancing
    void resume();

    // ---- drawing ----
    void visit(Renderer& r, const Affine& parent_world, int parent_opacity);
    // Children and content are drawn only inside this rectangle of the node's own space (its
    // world bounding box when the node is turned); empty: no clip.
    void set_clip_rect(std::optional<Rect> rect) { clip_rect_ = rect; }
    const std::optional<Rect>& clip_rect() const { return clip_rect_; }
    virtual void draw(Renderer& r, const Affine& world, int opacity) {}
    // Whether the node draws a text (a picture without art then leaves its own name out).
    virtual bool draws_text() const { return false; }

protected:
    virtual void on_child_added(Node* child) {}
    // Leaves a parent that does not retain this node, without exit or count: for the destructor
    // of a node that holds its parent, before its members let the parent go.
    void leave_unretaining_parent();

private:
    friend class PhysicsBody;
    void body_follow();
    // The place a world step gave the body: the body already stands there, so it is not told.
    void take_body_place(const Vec2& p, double deg) {
        position_ = p;
        rotation_ = deg;
        dirty_ = true;
    }
    // Makes the entry of an unretained child hold a count, as every other entry does.
    static void count_entry(Node* child);

    std::string name_;
    int tag_ = kInvalidTag;
    int z_order_ = 0;
    unsigned arrival_ = 0;
    bool visible_ = true;
    std::optional<Rect> clip_rect_;
    Vec2 position_;
    Vec2 anchor_;
    double scale_x_ = 1, scale_y_ = 1;
    double rotation_ = 0;
    int opacity_ = 255;
    Color3 color_;
    Size content_size_;
    Value user_value_;
    bool running_ = false;
    // The transform to the parent, made again only after a change (`dirty_`).
    mutable Affine to_parent_;
    mutable bool dirty_ = true;
    bool reorder_ = false;
    bool retained_by_parent_ = true;
    Node* parent_ = nullptr;
    std::vector<Ptr<Node>> children_;
    Ptr<PhysicsBody> physics_body_;
};

}  // namespace engine
