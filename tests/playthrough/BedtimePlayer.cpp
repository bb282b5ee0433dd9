#include "Classes/phase10_SleepingView.h"
#include "tests/bedtime/Evening.h"
#include "tests/playthrough/Players.h"

namespace play {
namespace {

using Piece = phase10_SleepingView::Piece;
using Stage = phase10_SleepingView::Stage;

// The carried book drops on the marker it is moved onto.
void carryBook(Driver& d, eng::Vec2 from, eng::Vec2 marker) {
    d.down(from);
    d.move(marker);
    d.up(marker);
}

}  // namespace

// Book to the bed, open it, read, put it away, cover the baby, lamp off.
bool playBedtime(Driver& d) {
    auto* level = Driver::level<phase10_SleepingView>();
    if (!level) return false;
    if (level->isTouchEnabled()) {
        switch (level->stage()) {
            case Stage::BookNotBrought:
                // The lower middle of the closed book is inside its grab zone on every window.
                carryBook(d, Driver::inside(level->piece(Piece::ClosedBook), 0.5f, 0.25f),
                          bedtime_test::kBedMarker);
                return true;
            case Stage::BookOnBed:
                d.tapOn(level->piece(Piece::OpenBook));
                d.wait(0.2);
                return true;
            case Stage::ReadingDone:
                carryBook(d, Driver::inside(level->piece(Piece::OpenBook)),
                          bedtime_test::kPutAwayMarker);
                return true;
            case Stage::BlanketExpected:
                d.tapOn(level->piece(Piece::FoldedBlanket));
                return true;
            case Stage::LampExpected:
                d.tap(bedtime_test::kLampMarker);
                d.wait(0.2);
                return true;
            default:
                break;
        }
    }
    d.wait(0.2);
    return true;
}

}  // namespace play
