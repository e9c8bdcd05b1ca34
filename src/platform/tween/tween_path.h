#pragma once
// The route of a path tween: straight segments or a Catmull-Rom curve through a list of points.
// A curve is sampled into short chords, and a fraction of the route is that fraction of their
// summed length, so travel runs at constant speed and passes exactly through every point.
#include <vector>

#include "platform/engine/math.h"
#include "platform/tween/tween.h"

namespace orvo::tween {

class TweenPath {
 public:
  // `points` holds at least one point; a curve gets `resolution` (at least 1) chords per segment.
  TweenPath(std::vector<engine::Vector3> points, PathType type, int resolution);

  // The point at `fraction` of the length, in [0, 1]; the first and last points exactly at the ends.
  engine::Vector3 At(float fraction) const;
  engine::Vector3 first() const { return points_.front(); }
  engine::Vector3 last() const { return points_.back(); }
  // Of the chords travelled.
  float length() const { return samples_.back().distance; }

 private:
  struct Sample {
    engine::Vector3 point;
    float distance;  // along the route from the first point
  };
  // On the curve, at segment index plus the fraction along it.
  engine::Vector3 Evaluate(float param) const;

  std::vector<engine::Vector3> points_;
  PathType type_;
  std::vector<Sample> samples_;
};

}  // namespace orvo::tween
