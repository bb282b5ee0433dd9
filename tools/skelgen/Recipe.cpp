/*
 * Maps each animation name to its recipe: the motions to add together and the faces to show. The
 * table is built on the first call to recipeFor and stays unchanged until the program ends, so the
 * returned references remain valid and callers need not copy them. An unlisted name throws instead
 * of falling back to some default.
 */
#include "tools/skelgen/Recipe.h"

#include <map>
#include <stdexcept>

namespace skelgen {

namespace {

// Spares the table from spelling out the blink and the later face where an animation has neither.
// Any recipe made here has a starting face; one without a face has to be written as {}.
Recipe with(std::vector<Motion> motions, Face face, bool blink = false,
            std::optional<Face> later = std::nullopt) {
    return {std::move(motions), face, blink, later};
}

}  // namespace

// Names must match exactly, including case, spaces and underscores, which is why "Sad_idle 2" and
// "Sad_idle_2" each have an entry. If a name were listed twice, the map would keep the first entry
// and silently drop the second. Where two motions are listed their waves add up: EyeRoll with
// Droop moves the head by 7 + 2 degrees around a held -6, so from -15 to 3.
const Recipe& recipeFor(const std::string& animation) {
    using M = Motion;
    using F = Face;
    // The names are the levels' own, odd spellings included.
    static const std::map<std::string, Recipe> recipes = {
        {"happy_idle", with({M::Breathe}, F::Smile)},
        {"happy_idle_eyeblink", with({M::Breathe}, F::Smile, true)},
        {"Normal_idel", with({M::Calm}, F::Calm)},
        {"Normal_idel_EB", with({M::Calm}, F::Calm, true)},
        {"Sad_idle", with({M::Droop}, F::Sad)},
        {"Sad_idle 2", with({M::Droop}, F::Sad)},
        {"Sad_idle_2", with({M::Droop}, F::Sad)},
        {"Sad_idle_eyeblink", with({M::Droop}, F::Sad, true)},
        {"eyeball_rotation_happy", with({M::EyeRoll}, F::EyeRoll)},
        {"eyeball_rotation_sad", with({M::EyeRoll, M::Droop}, F::EyeRoll)},
        {"eyeball_rotation_oopps", with({M::EyeRoll}, F::EyeRoll, false, F::Oops)},
        {"crying_ani", with({M::Cry}, F::Cry)},
        {"clapping_ani", with({M::Clap}, F::Grin)},
        {"final_happy", with({M::Hop}, F::Grin)},
        {"final_happy_eyeblink", with({M::Hop}, F::Grin, true)},
        {"milk_drink", with({M::Drink}, F::Drink)},
        {"eating", with({M::Chew}, F::Eat)},
        {"no_eating_sad", with({M::ShakeHead}, F::Sad)},
        {"hot_water_1", with({M::Scald}, F::Hurt)},
        {"hot_water_2", with({M::Cry}, F::Cry)},
        {"hot_water_3", with({M::Relief}, F::Blink, false, F::Smile)},
        {"walk_left", with({M::StepLeft}, F::Smile)},
        {"walk_right_to_left", with({M::StepLeft}, F::Smile)},
        {"walk_left_to_right", with({M::StepRight}, F::Smile)},
        {"walk_left_idel", with({M::LeanLeft}, F::Smile)},
        {"walk_left_idel_eyeblink", with({M::LeanLeft}, F::Smile, true)},
        {"walk_right_idel", with({M::LeanRight}, F::Smile)},
        {"walk_right_idel_eyeblink", with({M::LeanRight}, F::Smile, true)},
        {"walk_left_idel_funny_movmet", with({M::WiggleLeft}, F::Grin)},
        {"walk_right_idel_funny_movment", with({M::WiggleRight}, F::Grin)},
        {"after_complet_view", with({M::Dance}, F::Grin)},
        {"movement_1", with({M::Wave}, F::Smile)},
        {"sleeping_step_1", with({M::Drowse}, F::Blink, false, F::Sleep)},
        {"sleeping", with({M::SleepBreath}, F::Sleep)},
        {"seting_idel_happy", with({M::Seated, M::Breathe}, F::Smile)},
        {"seting_idel_happy_eyeblink", with({M::Seated, M::Breathe}, F::Smile, true)},
        {"seting_idel_sad", with({M::Seated, M::Droop}, F::Sad)},
        {"seting_idel_sad_eyeblink", with({M::Seated, M::Droop}, F::Sad, true)},
        {"seting to eanter water", with({M::Slide}, F::Oops, false, F::Grin)},
        {"standing_water_happy", with({M::WaterBob}, F::Smile)},
        {"standing_water_happy_idel_eyeblink", with({M::WaterBob}, F::Smile, true)},
        {"standing_water_sad", with({M::WaterBob, M::Droop}, F::Sad)},
        {"standing_water_sad_idel_eyeblink", with({M::WaterBob, M::Droop}, F::Sad, true)},
        {"standing_water_to_swimming", with({M::Dive}, F::Grin)},
        {"idel_happy", with({M::WaterBob, M::Breathe}, F::Smile)},
        {"swimming_ani", with({M::Stroke}, F::Smile)},
        {"swimming ani ( eyeblink )", with({M::Stroke}, F::Smile, true)},
        // The title screen sets this name to stop whatever plays before it
        // clears the track; it is kept empty so that the call finds it.
        {"NULL", {}},
    };
    // Looked up with find so that the exception can say which name is missing.
    auto found = recipes.find(animation);
    if (found == recipes.end()) throw std::out_of_range("no recipe for animation " + animation);
    return found->second;
}

}  // namespace skelgen
