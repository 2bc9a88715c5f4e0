// One frame of the board's physics at the level's 40 frames per second: 60 settled pieces of
// radius 60 in a box, straight on the library and through the engine's world with nodes.
#include <benchmark/benchmark.h>
#include <chipmunk/chipmunk.h>

#include <cmath>
#include <vector>

#include "engine/base/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr int kPieces = 60;
// A frame is three substeps: (1/40) / (1/120) = 3.
constexpr double kRadius = 60, kHalfWidth = 500, kGravity = 1250, kFrame = 1.0 / 40, kSubstep = 1.0 / 120;
constexpr int kIterations = 2;

// Left wall, floor and right wall as one open chain; the top stays open because the pieces fall in
// from above.
const std::vector<Vec2> kBox = {{-kHalfWidth, 2400}, {-kHalfWidth, 0}, {kHalfWidth, 0}, {kHalfWidth, 2400}};

// The random x keeps the whole circle between the walls, from -440 to 440. Each piece starts 150
// above the one before it, more than the 120 diameter, so none overlap at the start: piece 0 is at
// y 100, piece 59 at 8950.
Vec2 drop_point(Random& rnd, int i) {
    return {-kHalfWidth + kRadius + rnd.next_double() * (2 * (kHalfWidth - kRadius)), 100 + i * 2.5 * kRadius};
}

struct RawBoard {
    cpSpace* space = cpSpaceNew();
    std::vector<cpBody*> bodies;
    std::vector<cpShape*> shapes;

    RawBoard() {
        cpSpaceSetGravity(space, cpv(0, -kGravity));
        cpSpaceSetIterations(space, kIterations);
        // The space owns its static body, so it stays out of bodies and the destructor doesn't
        // free it.
        cpBody* ground = cpSpaceGetStaticBody(space);
        for (std::size_t i = 0; i + 1 < kBox.size(); ++i) {
            cpShape* s = cpSpaceAddShape(space, cpSegmentShapeNew(ground, cpv(kBox[i].x, kBox[i].y),
                                                                  cpv(kBox[i + 1].x, kBox[i + 1].y), 0));
            cpShapeSetFriction(s, 0.3);
            cpShapeSetElasticity(s, 0.1);
            shapes.push_back(s);
        }
        Random rnd(1);
        for (int i = 0; i < kPieces; ++i) {
            // The mass is area times 0.1, about 1131; the infinite moment keeps the circles from
            // turning.
            cpBody* b = cpSpaceAddBody(space, cpBodyNew(0.1 * M_PI * kRadius * kRadius, INFINITY));
            Vec2 p = drop_point(rnd, i);
            cpBodySetPosition(b, cpv(p.x, p.y));
            cpShape* s = cpSpaceAddShape(space, cpCircleShapeNew(b, kRadius, cpvzero));
            cpShapeSetFriction(s, 0.1);
            cpShapeSetElasticity(s, 0.4);
            bodies.push_back(b);
            shapes.push_back(s);
        }
        // Five simulated seconds, about 600 substeps, let the pile settle before any timing
        // begins.
        for (double t = 0; t < 5; t += kSubstep) cpSpaceStep(space, kSubstep);
    }
    ~RawBoard() {
        // Freeing the space does not free what was added to it, so shapes go first, then the
        // bodies they hang on, then the space.
        for (cpShape* s : shapes) cpSpaceRemoveShape(space, s), cpShapeFree(s);
        for (cpBody* b : bodies) cpSpaceRemoveBody(space, b), cpBodyFree(b);
        cpSpaceFree(space);
    }
    void frame() {
        // Rounded, since the quotient of two inexact doubles could fall just under 3 and a plain
        // cast would then lose a substep.
        for (int i = 0; i < static_cast<int>(std::lround(kFrame / kSubstep)); ++i) cpSpaceStep(space, kSubstep);
    }
};

struct EngineBoard {
    Ptr<Scene> scene = Scene::create();
    Ptr<Layer> board = Layer::create();
    // Borrowed from the scene, which has to outlive it.
    PhysicsWorld* world;

    EngineBoard() {
        scene->init_with_physics();
        world = scene->physics_world();
        world->set_gravity({0, -kGravity});
        world->set_iterations(kIterations);
        world->set_fixed_step(kSubstep);
        // The board's offset of 10 is cancelled by the -10 on its children, so the world positions
        // equal those of RawBoard while node and world coordinates differ.
        board->set_position(10, 0);
        scene->add_child(board.get());
        Director::instance().run_with_scene(scene.get());
        auto frame = Node::create();
        frame->set_position(-10, 0);
        frame->set_physics_body(PhysicsBody::create_edge_chain(kBox, false, {0.1, 0.1, 0.3}).get());
        board->add_child(frame.get());
        // The same seed as RawBoard gives the same drop points.
        Random rnd(1);
        for (int i = 0; i < kPieces; ++i) {
            auto body = PhysicsBody::create_circle(1, {0.1, 0.4, 0.1});
            // The circle is made with radius 1 and scaled up to 60.
            body->set_default_scale(kRadius);
            body->set_moment(INFINITY);
            auto piece = Node::create();
            piece->set_position(drop_point(rnd, i) - Vec2(10, 0));
            piece->set_physics_body(body.get());
            board->add_child(piece.get());
        }
        for (double t = 0; t < 5; t += kFrame) world->step(kFrame);
    }
    // The director is a singleton, so it is reset here rather than carrying this scene into the
    // next board.
    ~EngineBoard() { Director::instance().reset(); }
};

// Building and settling the board happen outside the timed loop; the item rate counts pieces per
// frame, 60 for each iteration.
void BM_RawChipmunkFrame(benchmark::State& state) {
    RawBoard board;
    for (auto _ : state) board.frame();
    state.SetItemsProcessed(state.iterations() * kPieces);
}
BENCHMARK(BM_RawChipmunkFrame);

void BM_PhysicsWorldFrameWithNodes(benchmark::State& state) {
    EngineBoard board;
    for (auto _ : state) board.world->step(kFrame);
    state.SetItemsProcessed(state.iterations() * kPieces);
}
BENCHMARK(BM_PhysicsWorldFrameWithNodes);

}  // namespace

int main(int argc, char** argv) {
    { PhysicsWorld quiet; }  // the first space of the process announces the library; keep it off the report
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the flags it knows, so whatever is left is a mistake and ends the
    // run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
