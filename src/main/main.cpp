#include "engine/base/Log.h"

int main(int argc, char** argv) {
    engine::log("starting");
    return 0;
}
