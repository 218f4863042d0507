#pragma once
// A race course as data: a closed track, where its checkpoints, stalls, fences and moving target
// points go, and the course values the race reads (laps, last stretch, the computer horses' pace
// ranges). The track is either a stadium (two straights joined by half circles: "straightLength"
// and "turnRadius") or any closed chain of straights and bends ("segments": {"straight": L} or
// {"turn": degrees, "radius": R}, a positive turn to the left). The scene builder turns it into
// scene objects; the geometry helpers below are shared by the builder, the target pacer and the
// scripted player so all three agree on where the track runs.
//
// Positions along the track are measured in units from the start line in running order; the
// lateral offset is measured from the centre line, positive to the right of the running
// direction (outward where the course turns left).

#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Math.h"
#include "game/racing/MinMax.h"

namespace Game {

class CourseSO : public engine::DataAsset {
 public:
  // One piece of the centre line: a straight, or a bend of `turn` radians (positive to the left).
  struct Segment {
    float length = 0.0f;
    float turn = 0.0f;    // 0 for a straight
    float radius = 0.0f;  // of the bend's centre line
    // Where it begins (filled in when the track is read).
    engine::Vec3 start{0.0f};
    float heading = 0.0f;  // angle of the running direction
    float along = 0.0f;    // distance of its start from the beginning of the chain
  };

  // Track shape.
  float straightLength = 80.0f;  // a stadium's straights (for other shapes, the first straight)
  float turnRadius = 45.0f;      // a stadium's bends (for other shapes, the tightest bend)
  float trackWidth = 18.0f;      // between the inner and the outer fence
  float startLine = 20.0f;       // along the first piece, from where it begins
  bool stadium = true;           // two straights and two half circles: the builder fills the infield
  std::vector<Segment> segments;

  // Race values.
  int laps = 2;
  float lastStretch = 100.0f;
  MinMax minMaxSpeed;     // added to a computer horse's forward speed at each pace change
  MinMax minMaxPosition;  // added to its positional speed

  // Checkpoints: positions along the track from the start line, strictly rising; the first is
  // the start checkpoint, the last the finish of each lap.
  std::vector<float> checkpoints;
  float checkpointDepth = 1.0f;  // thickness of each trigger volume

  // Starting stalls: one row across the track, this far behind the start line.
  int stalls = 8;
  float stallsBehind = 6.0f;
  float stallSpacing = 2.0f;

  // Fences on the boundary layer, built of straight panels of about this length.
  int boundaryLayer = 8;
  float fencePanel = 4.0f;
  float fenceHeight = 1.4f;

  // Target points carried around the centre line; point 0 is the player's.
  std::vector<float> targetOffsets;  // lateral offset of each point from the carrier
  float targetLead = 22.0f;          // the carrier keeps this far ahead of the leading horse
  float targetSpeed = 10.0f;         // its speed when exactly at that lead
  float targetMaxSpeed = 30.0f;
  float pathStep = 3.0f;             // spacing of the path follower's points

  float lapLength() const;
  float raceLength() const { return lapLength() * float(laps); }
  float Wrap(float along) const;  // into 0..lapLength
  engine::Vec3 PointAt(float along, float lateral = 0.0f) const;
  engine::Vec3 HeadingAt(float along) const;  // unit running direction
  // Where a position lies on the track: along (0..lapLength) and lateral offset.
  engine::Vec2 Project(engine::Vec3 position) const;
  // Signed difference a - b along the track, folded into -lapLength/2..lapLength/2.
  float AlongDelta(float a, float b) const;

  float innerOffset() const { return -trackWidth * 0.5f; }
  float outerOffset() const { return trackWidth * 0.5f; }
  float StallLateral(int stall) const;  // stall 0 nearest the inner fence
  engine::Vec2 HalfExtent() const;      // of the centre line's bounding box, centred on the origin

  // A stadium as segments, for code that builds courses.
  void SetStadium(float straight, float radius);

  void Read(const engine::JsonNode& node) override;

 private:
  // Along-the-centre-line position of the first segment's beginning is 0 internally; the
  // public measures add startLine.
  engine::Vec3 RawPoint(float s, float lateral) const;
  engine::Vec3 RawHeading(float s) const;
  const Segment& SegmentAt(float& s) const;  // s becomes the distance into the segment
  // Lays the segments end to end and centres them; the reason when the chain does not close.
  std::string Layout();

  // What Project asks of each segment, worked out once by Layout: the running direction and its
  // right side at the segment's start, a bend's centre, and a disc holding the whole segment.
  struct SegmentFrame {
    engine::Vec3 forward{0.0f}, right{0.0f}, centre{0.0f};
    engine::Vec3 middle{0.0f};  // of the bounding disc
    float reach = 0.0f;         // its radius
  };
  // The nearest point of the centre line, as (distance along from the first segment's
  // beginning, lateral offset); the same sums whether or not the frames are there.
  engine::Vec2 Nearest(engine::Vec3 p) const;
  float lapLength_ = 0.0f;
  engine::Vec2 halfExtent_{0.0f};
  std::vector<SegmentFrame> frames_;
  mutable std::vector<float> closeness_;  // Nearest's lower bound of each segment's distance
  // The last positions projected (horses are projected by more than one watcher a frame), in
  // slots by a hash of the position.
  struct Projected {
    float x = 0.0f, z = 0.0f;
    engine::Vec2 nearest{0.0f};
    bool known = false;
  };
  mutable Projected recent_[64];
};

}  // namespace Game
