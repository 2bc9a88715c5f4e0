/*
 * Keeps the node tree: ownership between parent and child, entering and leaving the stage,
 * transforms, and the drawing walk. Actions, timers and listeners live in the Director's managers
 * under the node's address, so the destructor has to remove them there. Callbacks may change
 * children_, so the walks that enter, exit, clean up or draw children go over a copy or a
 * moved-out list. Sorting is put off until a visit needs it.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/actions/Action.h"
#include "engine/events/EventRouter.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Shared by all nodes; a child added again gets a new number and goes behind its equals in z
// order.
unsigned next_arrival = 0;
}

Node::Node() = default;

Node::~Node() {
    // Comes first, so an unretaining parent does not keep a pointer to a node that is gone.
    leave_unretaining_parent();
    Director& d = Director::instance();
    d.action_manager().forget_target(this);
    d.scheduler().unschedule_all_for(this);
    d.event_dispatcher().remove_listeners_for(this);
    if (physics_body_) physics_body_->detach();
    for (auto& c : children_) {
        c->parent_ = nullptr;
        // An unretained child may be the very holder whose destruction ends this node.
        if (!c->retained_by_parent_) {
            // The entry owns no count, so it is detached before children_ is destroyed and would
            // release one.
            c->retained_by_parent_ = true;
            c.detach();
        }
    }
}

void Node::add_child(Node* child, int z_order, int tag) {
    if (!child) throw std::logic_error("Node::add_child: null child");
    if (child->parent_) throw std::logic_error("Node::add_child: child already has a parent");
    // kInvalidTag keeps the tag the child already has.
    child->tag_ = tag == kInvalidTag ? child->tag_ : tag;
    child->z_order_ = z_order;
    child->arrival_ = ++next_arrival;
    child->parent_ = this;
    children_.emplace_back(child);
    reorder_ = true;
    on_child_added(child);
    // Comes last, so the child's on_enter already finds its parent and its place in the list.
    // Under a parent that is not running, the child waits for the parent's own on_enter.
    if (running_) child->on_enter();
}

void Node::add_child(Node* child, int z_order, const std::string& name) {
    add_child(child, z_order, kInvalidTag);
    child->name_ = name;
}

// Someone else must hold the child: add_child takes a count and the release below gives it back,
// which would end a child with no other holder.
void Node::add_unretained_child(Node* child, int z_order) {
    add_child(child, z_order);
    child->retained_by_parent_ = false;
    child->release();  // the count the new entry took
}

// Turns an unretained entry into an ordinary one, so that dropping its Ptr releases a count it
// really owns. Call it before removing an entry in the usual way.
void Node::count_entry(Node* child) {
    if (child->retained_by_parent_) return;
    child->retained_by_parent_ = true;
    child->retain();
}

void Node::leave_unretaining_parent() {
    if (!parent_ || retained_by_parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const Ptr<Node>& c) { return c.get() == this; });
    if (it != siblings.end()) {
        it->detach();
        siblings.erase(it);
    }
    retained_by_parent_ = true;
    parent_ = nullptr;
}

void Node::remove_child(Node* child, bool cleanup) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const Ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return;
    count_entry(child);
    Ptr<Node> keep = *it;  // alive through its exit
    if (running_) child->on_exit();
    if (cleanup) child->cleanup();
    // Cleared only after exit and cleanup, so those callbacks can still reach the parent and the
    // scene.
    child->parent_ = nullptr;
    // Looked up again, because the callbacks may have changed children_ and left the old iterator
    // invalid.
    it = std::find_if(children_.begin(), children_.end(), [&](const Ptr<Node>& c) { return c.get() == child; });
    if (it != children_.end()) children_.erase(it);
}

void Node::remove_from_parent(bool cleanup) {
    if (parent_) parent_->remove_child(this, cleanup);
}

void Node::remove_all_children(bool cleanup) {
    // The list is moved out first, so callbacks see a parent without children, and a child they
    // add is not swept away with the old ones.
    auto kids = std::move(children_);
    children_.clear();
    // Every entry gets its count before the first callback runs, since one child's exit may let go
    // of another.
    for (auto& c : kids) count_entry(c.get());
    for (auto& c : kids) {
        if (running_) c->on_exit();
        if (cleanup) c->cleanup();
        c->parent_ = nullptr;
    }
}

Node* Node::child_by_name(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::child_by_tag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

// Depth first: a match below the first child is found before the second child itself.
Node* Node::find_descendant(const std::string& name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Node* n = c->find_descendant(name)) return n;
    }
    return nullptr;
}

Scene* Node::scene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // Null when the topmost node is not a Scene, as in a tree not yet put on stage.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::set_local_z_order(int z) {
    z_order_ = z;
    if (parent_) parent_->reorder_ = true;
}

void Node::sort_children() {
    if (!reorder_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Ptr<Node>& a, const Ptr<Node>& b) {
        if (a->z_order_ != b->z_order_) return a->z_order_ < b->z_order_;
        return a->arrival_ < b->arrival_;
    });
    reorder_ = false;
}

void Node::set_physics_body(PhysicsBody* body) {
    if (physics_body_.get() == body) return;
    if (physics_body_) physics_body_->detach();
    // Holds the body while its former node lets go of it; a body serves one node at a time, so the
    // old owner gives it up before this one attaches it.
    Ptr<PhysicsBody> keep(body);
    if (body && body->node()) body->node()->set_physics_body(nullptr);
    physics_body_ = keep;
    if (body) body->attach(this);
}

void Node::body_follow() { physics_body_->follow_node(); }

Affine Node::node_to_parent() const {
    if (!dirty_) return to_parent_;
    // Rotation is in clockwise degrees, hence the minus: at 90 the point (1, 0) turns to (0, -1),
    // which is down with y up.
    double rad = -rotation_ * M_PI / 180.0;
    double cs = std::cos(rad), sn = std::sin(rad);
    Vec2 ap(anchor_.x * content_size_.width, anchor_.y * content_size_.height);
    Affine& t = to_parent_;
    t.a = cs * scale_x_;
    t.b = sn * scale_x_;
    t.c = -sn * scale_y_;
    t.d = cs * scale_y_;
    // The shift puts the anchor point on position_: a 100 x 50 node anchored at its middle, scaled
    // by 2 and placed at (300, 200), gets a shift of (200, 150).
    t.tx = position_.x - (t.a * ap.x + t.c * ap.y);
    t.ty = position_.y - (t.b * ap.x + t.d * ap.y);
    dirty_ = false;
    return t;
}

Affine Node::node_to_world() const {
    Affine t = node_to_parent();
    // The order matters: the node's own transform applies first, then each ancestor's up to the
    // root.
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->node_to_parent());
    return t;
}

Vec2 Node::world_position() const {
    // The position is already in the parent's space, so the node's own transform stays out of it.
    return parent_ ? parent_->convert_to_world_space(position_) : position_;
}

// The upright box in the parent's space around all four corners: a 100 x 50 node turned by 90
// reports 50 x 100.
Rect Node::bounding_box() const {
    Affine t = node_to_parent();
    Vec2 c[4] = {t.apply({0, 0}), t.apply({content_size_.width, 0}),
                 t.apply({content_size_.width, content_size_.height}), t.apply({0, content_size_.height})};
    double x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void Node::on_enter() {
    // Set before the children enter, so a child added meanwhile enters through add_child; the test
    // on running_ below keeps it from entering twice, and the test on parent_ skips one that was
    // removed.
    running_ = true;
    resume();
    if (physics_body_) physics_body_->node_entered();
    auto kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this && !c->running_) c->on_enter();
}

// Children leave before their parent pauses, the reverse of on_enter.
void Node::on_exit() {
    auto kids = children_;
    for (auto& c : kids)
        if (c->running_) c->on_exit();
    if (physics_body_) physics_body_->node_exited();
    pause();
    running_ = false;
}

void Node::cleanup() {
    stop_all_actions();
    unschedule_all();
    auto kids = children_;
    for (auto& c : kids) c->cleanup();
}

Action* Node::run_action(Action* action) {
    // On a node that is not running the action is added paused; the resume in on_enter sets it
    // going.
    Director::instance().action_manager().add_action(action, this, !running_);
    return action;
}

void Node::stop_all_actions() { Director::instance().action_manager().remove_all_for(this); }
void Node::stop_action(Action* action) { Director::instance().action_manager().remove_action(action); }
void Node::stop_action_by_tag(int tag) { Director::instance().action_manager().remove_by_tag(tag, this); }
Action* Node::action_by_tag(int tag) const { return Director::instance().action_manager().action_by_tag(tag, this); }
std::size_t Node::running_action_count() const { return Director::instance().action_manager().running_count(this); }

void Node::schedule(std::function<void(double)> cb, const std::string& key, double interval, int repeat,
                    double delay) {
    Director::instance().scheduler().schedule(this, key, std::move(cb), interval, repeat, delay, !running_);
}

void Node::schedule_once(std::function<void(double)> cb, const std::string& key, double delay) {
    Director::instance().scheduler().schedule(this, key, std::move(cb), 0, 0, delay, !running_);
}

void Node::unschedule(const std::string& key) { Director::instance().scheduler().unschedule(this, key); }

void Node::unschedule_all() {
    Scheduler& s = Director::instance().scheduler();
    // Read before the entries go and put back after, so a paused node stays paused for timers
    // added later.
    bool paused = s.is_target_paused(this);
    s.unschedule_all_for(this);
    if (paused) s.pause_target(this);
}

bool Node::is_scheduled(const std::string& key) const {
    return Director::instance().scheduler().is_scheduled(this, key);
}

void Node::pause() {
    Director::instance().scheduler().pause_target(this);
    Director::instance().action_manager().pause_target(this);
}

void Node::resume() {
    Director::instance().scheduler().resume_target(this);
    Director::instance().action_manager().resume_target(this);
}

void Node::visit(Renderer& r, const Affine& parent_world, int parent_opacity) {
    // Hides the whole subtree, not just this node.
    if (!visible_) return;
    Affine world = node_to_parent().then(parent_world);
    // Opacity multiplies down the tree: 128 under 128 gives 64.
    int opacity = opacity_ * parent_opacity / 255;
    sort_children();
    auto kids = children_;
    if (clip_rect_) {
        const Rect& c = *clip_rect_;
        // The clip is upright in world space, so all four corners are mapped and the box around
        // them is used; for a rotated node that box is larger than the rectangle itself.
        const Vec2 corners[4] = {world.apply(c.origin), world.apply(Vec2(c.origin.x + c.size.width, c.origin.y)),
                                 world.apply(Vec2(c.origin.x, c.origin.y + c.size.height)),
                                 world.apply(Vec2(c.origin.x + c.size.width, c.origin.y + c.size.height))};
        double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
        for (const Vec2& p : corners) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        r.push_clip(Rect(x0, y0, x1 - x0, y1 - y0));
    }
    std::size_t i = 0;
    // Children with negative z are drawn behind the node and the rest in front; one index serves
    // both loops because the list is sorted by z.
    for (; i < kids.size() && kids[i]->z_order_ < 0; ++i) kids[i]->visit(r, world, opacity);
    draw(r, world, opacity);
    for (; i < kids.size(); ++i) kids[i]->visit(r, world, opacity);
    if (clip_rect_) r.pop_clip();
}

}  // namespace engine
