#pragma once
// Actions over time on one node property. Relative actions (MoveBy, JumpBy)
// running at once on a node add up; absolute ones (MoveTo, ScaleTo, RotateTo,
// FadeTo, ...) start from the current value when they start, and among several
// on one property the one run last wins.
#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

#include <cstdint>

namespace eng {

// What MoveBy and JumpBy share: each frame the move first takes over whatever
// else moved the node since its last frame, then applies its own offset.
class RelativeMove : public ActionInterval {
protected:
    using ActionInterval::ActionInterval;
    void onStart() override;
    // Puts the target `offset` away from where this move started.
    void placeAt(Vec2 offset);

private:
    Vec2 start_, previous_;
};

class MoveBy : public RelativeMove {
public:
    static Ptr<MoveBy> create(float duration, Vec2 delta);
    MoveBy(float duration, Vec2 delta) : RelativeMove(duration), delta_(delta) {}
    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

protected:
    Vec2 delta_;
};

class MoveTo : public ActionInterval {
public:
    static Ptr<MoveTo> create(float duration, Vec2 position);
    MoveTo(float duration, Vec2 position) : ActionInterval(duration), end_(position) {}
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    void onStart() override;

private:
    Vec2 end_, start_;
};

// Hops along a straight line: `jumps` arcs of `height` over the delta.
class JumpBy : public RelativeMove {
public:
    static Ptr<JumpBy> create(float duration, Vec2 delta, float height, int jumps);
    JumpBy(float duration, Vec2 delta, float height, int jumps)
        : RelativeMove(duration), delta_(delta), height_(height), jumps_(jumps) {}
    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

protected:
    Vec2 delta_;
    float height_;
    int jumps_;
};

class JumpTo : public JumpBy {
public:
    static Ptr<JumpTo> create(float duration, Vec2 position, float height, int jumps);
    JumpTo(float duration, Vec2 position, float height, int jumps)
        : JumpBy(duration, {}, height, jumps), end_(position) {}
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override { return clone(); }

protected:
    void onStart() override;

private:
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static Ptr<ScaleTo> create(float duration, float scale);
    static Ptr<ScaleTo> create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    void onStart() override;
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

// Multiplies the scale it starts from.
class ScaleBy : public ScaleTo {
public:
    static Ptr<ScaleBy> create(float duration, float factor);
    static Ptr<ScaleBy> create(float duration, float factorX, float factorY);
    ScaleBy(float duration, float fx, float fy)
        : ScaleTo(duration, fx, fy), factorX_(fx), factorY_(fy) {}
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

protected:
    void onStart() override;

private:
    float factorX_, factorY_;
};

// Degrees, positive clockwise. RotateTo turns the short way round.
class RotateTo : public ActionInterval {
public:
    static Ptr<RotateTo> create(float duration, float degrees);
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    void onStart() override;

private:
    float end_, start_ = 0, delta_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static Ptr<RotateBy> create(float duration, float degrees);
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

protected:
    void onStart() override;

private:
    float delta_, start_ = 0;
};

// From the current opacity to `opacity`. FadeIn goes to 255, FadeOut to 0.
class FadeTo : public ActionInterval {
public:
    static Ptr<FadeTo> create(float duration, std::uint8_t opacity);
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    void onStart() override;

private:
    std::uint8_t end_, start_ = 255;
};

class FadeIn : public FadeTo {
public:
    static Ptr<FadeIn> create(float duration);
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static Ptr<FadeOut> create(float duration);
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
};

class DelayTime : public ActionInterval {
public:
    static Ptr<DelayTime> create(float duration);
    explicit DelayTime(float duration) : ActionInterval(duration) {}
    void update(float) override {}
    Ptr<Action> clone() const override;
};

// Drives a ProgressBar's percentage from `from` to `to`.
class ProgressFromTo : public ActionInterval {
public:
    static Ptr<ProgressFromTo> create(float duration, float fromPercent, float toPercent);
    ProgressFromTo(float duration, float from, float to)
        : ActionInterval(duration), from_(from), to_(to) {}
    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

private:
    float from_, to_;
};

}  // namespace eng
