#pragma once
// Bone names of the baby rig. The game looks some of them up by name, so those
// keep the spelling the levels use.
namespace skelgen::bones {

inline constexpr const char* kRoot = "root";
inline constexpr const char* kHip = "hip";
inline constexpr const char* kBody = "body";
inline constexpr const char* kHead = "Layer 3 copy 3";
inline constexpr const char* kFace = "face";
inline constexpr const char* kLeftEar = "left_ear";
inline constexpr const char* kRightEar = "right_ear";
inline constexpr const char* kLeftUpperArm = "left_upper_arm";
inline constexpr const char* kLeftLowerArm = "left_lower_arm";
inline constexpr const char* kLeftHand = "left_hand";
inline constexpr const char* kRightUpperArm = "right_upper_arm";
inline constexpr const char* kRightLowerArm = "right happy lower arm copy";
inline constexpr const char* kRightHand = "right_hand";
inline constexpr const char* kLeftThigh = "left_thigh";
inline constexpr const char* kLeftShin = "left_shin";
inline constexpr const char* kLeftFoot = "left_foot";
inline constexpr const char* kRightThigh = "right_thigh";
inline constexpr const char* kRightShin = "right_shin";
inline constexpr const char* kRightFoot = "right_foot";

}  // namespace skelgen::bones
