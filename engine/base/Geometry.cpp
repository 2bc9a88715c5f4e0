/*
 * Inverts an affine map through its determinant; a map with determinant zero yields the identity
 * instead.
 */
#include "engine/base/Geometry.h"

namespace engine {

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
