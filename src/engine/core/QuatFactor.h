#pragma once
// Multiplication on the right by one fixed quaternion, its terms laid out once
// for four-wide arithmetic: a piece turning at a steady rate multiplies by the
// same turn every frame. ApplyNormalized(a) gives the floats of
// (a * b).Normalized() to the bit: each lane sums the same products in the same
// order as operator*, and where that subtracts a product this adds its negation,
// which IEEE arithmetic defines as the same operation (only the sign of a NaN
// may differ). Without vector instructions the compiler does it lane by lane.

#include "engine/core/Math.h"

namespace engine {

class QuatFactor {
  public:
    QuatFactor() : QuatFactor(Quat::Identity()) {}
    explicit QuatFactor(Quat b)
        : w_{b.x, b.y, b.z, b.w},
          x_{b.w, -b.z, b.y, -b.x},
          y_{b.z, b.w, -b.x, -b.y},
          z_{-b.y, b.x, b.w, -b.z} {}

    // The factor itself.
    Quat quat() const { return {w_[0], w_[1], w_[2], w_[3]}; }

    Quat ApplyNormalized(Quat a) const {
        Lanes p = Lanes{a.w, a.w, a.w, a.w} * w_ + Lanes{a.x, a.x, a.x, a.x} * x_ +
                  Lanes{a.y, a.y, a.y, a.y} * y_ + Lanes{a.z, a.z, a.z, a.z} * z_;
        return Quat{p[0], p[1], p[2], p[3]}.Normalized();
    }

  private:
    typedef float Lanes __attribute__((vector_size(16)));
    // The right factor's terms for a's w, x, y and z, each lane signed as that
    // lane of the product adds or subtracts it.
    Lanes w_, x_, y_, z_;
};

}  // namespace engine
