#pragma once
// The easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1).
namespace eng::ease {

float in(float t, float rate);
float out(float t, float rate);
float inOut(float t, float rate);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);

}  // namespace eng::ease
