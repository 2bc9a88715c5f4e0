#include "engine/base/Geometry.h"

namespace engine {

Affine Affine::then(const Affine& p) const {
    Affine r;
    r.a = p.a * a + p.c * b;
    r.b = p.b * a + p.d * b;
    r.c = p.a * c + p.c * d;
    r.d = p.b * c + p.d * d;
    r.tx = p.a * tx + p.c * ty + p.tx;
    r.ty = p.b * tx + p.d * ty + p.ty;
    return r;
}

Affine Affine::inverse() const {
    double det = a * d - b * c;
    if (det == 0) return Affine();
    Affine r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    r.tx = (c * ty - d * tx) / det;
    r.ty = (b * tx - a * ty) / det;
    return r;
}

}  // namespace engine
