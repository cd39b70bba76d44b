// Rows, spacing and positions of the tubes, the extra tube's place, ids and the playfield height.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <tuple>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "playfield/layout/Walls.h"
#include "support/GameplayFixture.h"

namespace {

using testsupport::Layers;
using testsupport::PlayfieldFixture;

// Checks how the level drawer splits tubes into rows, spaces them and keeps that layout through
// redraws and an added tube, then how the screen measurement, walls and layout settings behave.
// The row and spacing tests call a bare LevelDrawer with no scene; the scene tests build the
// headless playfield, draw a level and read the result back from the drawer and its tubes. Most
// levels come from this helper, where only the tube count matters: each tube holds one unit of
// colour i % 12, so tube index 12 repeats colour 0. Row triples are written lower, upper, third.
LevelEntry LevelOfTubes(int count) {
    LevelEntry level;
    for (int i = 0; i < count; ++i) {
        TubeData data;
        data.waterData->push_back({i % 12, 1});
        level.tubes.push_back(data);
    }
    return level;
}

// The expected rows follow one pattern: up to 4 tubes stay in one row, 5 to 12 are halved with the
// odd one going up (9 gives 4 and 5), and beyond 12 two rows of six are full and the rest form the
// third.
struct RowCase {
    int tubes;
    std::array<int, 3> rows;
};

class RowDistribution : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowDistribution, SplitsTubesIntoRows) {
    LevelDrawer drawer;
    drawer.DistributeTubesToRows(GetParam().tubes);
    EXPECT_EQ((std::array<int, 3>{drawer.TubeCountUnder(), drawer.TubeCountUpper(),
                                  drawer.TubeCountThird()}),
              GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Counts, RowDistribution,
                         ::testing::Values(RowCase{1, {1, 0, 0}}, RowCase{4, {4, 0, 0}},
                                           RowCase{5, {2, 3, 0}}, RowCase{6, {3, 3, 0}},
                                           RowCase{7, {3, 4, 0}}, RowCase{9, {4, 5, 0}},
                                           RowCase{12, {6, 6, 0}}, RowCase{13, {6, 6, 1}},
                                           RowCase{14, {6, 6, 2}}, RowCase{17, {6, 6, 5}}));

// Reuses one drawer on purpose: 14 leaves 2 in the third row, and 8 fills only two rows, so the
// third count must be reset to 0 and not merely left unwritten.
TEST(RowDistribution, ALaterSmallerLevelEmptiesTheThirdRow) {
    LevelDrawer drawer;
    drawer.DistributeTubesToRows(14);
    drawer.DistributeTubesToRows(8);
    EXPECT_EQ(drawer.TubeCountUnder(), 4);
    EXPECT_EQ(drawer.TubeCountUpper(), 4);
    EXPECT_EQ(drawer.TubeCountThird(), 0);
}

struct SpacingCase {
    int tubes;
    // Measured centre to centre, so it is tube width plus spacing: 1 + 1.5 = 2.5 for three tubes.
    // Seven tubes leave 10 - 7 = 3 for six gaps, giving 0.5 and a pitch of 1.5.
    float pitch;  // expected distance between neighbours
};

class RowPositions : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(RowPositions, AreCentredAndEvenlySpaced) {
    LevelDrawer drawer;
    drawer.playfieldWidth = 10;
    drawer.tubeWidth = 1;
    drawer.tubeMaxSpacing = 1.5f;
    const int k = GetParam().tubes;
    const std::vector<float> xs = drawer.CalculateTubePosXs(k);
    // A row of no tubes still yields one position, which the symmetry check below pins to the
    // centre, 0.
    ASSERT_EQ(xs.size(), static_cast<std::size_t>(std::max(k, 1)));
    for (std::size_t i = 0; i < xs.size(); ++i) {
        EXPECT_FLOAT_EQ(xs[i], xs.front() + GetParam().pitch * static_cast<float>(i));
        // Mirrored entries must cancel out; in a row of odd length the middle tube is compared
        // with itself and so must stand at 0.
        EXPECT_NEAR(xs[i], -xs[xs.size() - 1 - i], 1e-5f) << "row is not centred";
    }
}

// Rows of 3 are held to the largest spacing (1.5); rows of 7 share the width (spacing 0.5).
INSTANTIATE_TEST_SUITE_P(Rows, RowPositions,
                         ::testing::Values(SpacingCase{0, 0}, SpacingCase{1, 0},
                                           SpacingCase{3, 2.5f}, SpacingCase{7, 1.5f}));

TEST(RowPositions, MatchTheWorkedExamples) {
    LevelDrawer drawer;
    drawer.playfieldWidth = 10;
    drawer.tubeWidth = 1;
    drawer.tubeMaxSpacing = 1.5f;
    EXPECT_EQ(drawer.CalculateTubePosXs(3), (std::vector<float>{-2.5f, 0, 2.5f}));
    // Positions are tube centres: the outer glass of width 1 reaches from -5 to -4, exactly to the
    // edge of the width of 10.
    EXPECT_FLOAT_EQ(drawer.CalculateTubePosXs(7).front(), -4.5f);
    EXPECT_FLOAT_EQ(drawer.CalculateTubePosXs(7).back(), 4.5f);
    EXPECT_EQ(drawer.CalculateTubePosXs(1), (std::vector<float>{0}));
}

class LevelDrawerScene : public PlayfieldFixture {
protected:
    void SetUp() override {
        PlayfieldFixture::SetUp();
        BuildScene();
    }

    // Which row a tube stands in, from its resting height.
    int RowOf(const Tube& tube) const {
        const float y = tube.tubeMovement->initialY();
        if (y == 0) return 0;
        // Compares exactly, so the drawer must hand tubes the very value UpperRowY() returns; any
        // other nonzero height counts as the third row.
        return y == drawer->UpperRowY() ? 1 : 2;
    }
};

TEST_F(LevelDrawerScene, PlacesEveryTubeAtItsRowPositionAndRemembersItAsRest) {
    Draw(LevelOfTubes(13));
    const std::vector<const std::vector<float>*> xs = {
        &drawer->TubePosXsUnder(), &drawer->TubePosXsUpper(), &drawer->TubePosXsThird()};
    const std::array<float, 3> ys = {0, drawer->UpperRowY(), drawer->ThirdRowY()};
    const std::array<int, 3> counts = {6, 6, 1};
    // Runs on across the rows, because ActiveTubes lists the lower row left to right, then the
    // upper, then the third.
    std::size_t index = 0;
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < counts[static_cast<std::size_t>(row)]; ++i, ++index) {
            const Tube& tube = TubeAt(index);
            // Local coordinates are compared because the playfield itself is shifted vertically to
            // suit the number of rows, as the last check shows.
            const Vector3 p = tube.gameObject().localPosition();
            EXPECT_FLOAT_EQ(p.x, (*xs[static_cast<std::size_t>(row)])[static_cast<std::size_t>(i)]);
            EXPECT_FLOAT_EQ(p.y, ys[static_cast<std::size_t>(row)]);
            EXPECT_FLOAT_EQ(tube.tubeMovement->initialX(), p.x);
            EXPECT_FLOAT_EQ(tube.tubeMovement->initialY(), p.y);
            EXPECT_EQ(tube.gameObject().parent(), playfield)
                << "tubes must move with the playfield";
        }
    }
    EXPECT_FLOAT_EQ(playfield->localPosition().y, drawer->playFieldPosY_ThreeRow);
}

// Rows stand far enough apart that a lifted glass stays under the one above, and so does its
// press area: a press on the foot of the upper glass reaches the upper tube.
TEST_F(LevelDrawerScene, ALiftedTubeStaysClearOfTheRowAbove) {
    Draw(LevelOfTubes(14));
    const float glass = TubeView::MaxWorldGlassHeight();
    // A glass height near zero would let the clearance check below pass without proving anything.
    ASSERT_GT(glass, 1);
    // The configured height is a minimum: the upper row may stand higher to make room for a lifted
    // glass, but not lower.
    EXPECT_GE(drawer->UpperRowY(), drawer->upperTubePosY);
    EXPECT_GE(drawer->ThirdRowY() - drawer->UpperRowY(), LevelDrawer::LiftedRowPitch() - 1e-4f);
    // The first two rows of six stand in columns; the third row of two does not.
    for (const std::size_t lower : {std::size_t{0}, std::size_t{5}}) {
        SCOPED_TRACE("lifting tube " + std::to_string(lower));
        Tube& lifted = TubeAt(lower);
        // With six tubes in the lower row, the tube above index 0 is index 6 and the one above 5
        // is 11.
        Tube& above = TubeAt(lower + 6);
        ASSERT_FLOAT_EQ(lifted.tubeMovement->initialX(), above.tubeMovement->initialX());
        Tap(lower);
        ASSERT_TRUE(harness->RunUntil(
            [&] { return lifted.tubeMovement->State() == TubeMovementState::Active; }, 300));
        // This is the lifted tube's origin at its foot; the rim lies a glass height above it.
        const Vector3 top = lifted.gameObject().position();
        const Vector3 base = above.gameObject().position();
        EXPECT_LE(top.y + glass + LevelDrawer::LiftClearance, base.y + 1e-4f);
        // A point just inside the upper glass, where an overlapping press area of the lifted tube
        // would also catch the tap.
        const Vector2 foot{base.x, base.y + 0.05f};
        EXPECT_FALSE(lifted.gameObject().Get<Collider2D>()->OverlapPoint(foot));
        EXPECT_TRUE(above.gameObject().Get<Collider2D>()->OverlapPoint(foot));
        // The second tap puts the tube down again. Settle waits for every tube to be Idle, so a
        // tube left lifted would use up its frames and fail.
        Tap(lower);
        ASSERT_TRUE(Settle());
    }
}

TEST_F(LevelDrawerScene, RedrawingReplacesTheTubesAndMovesThePlayfieldBack) {
    Draw(LevelOfTubes(14));
    // Kept for its address only; it must not be dereferenced once the next Draw has replaced the
    // tubes.
    const Tube* old = &TubeAt(0);
    Draw(LevelOfTubes(8));
    EXPECT_EQ(drawer->ActiveTubes().size(), 8u);
    for (Tube* tube : drawer->ActiveTubes()) EXPECT_NE(tube, old);
    EXPECT_EQ(drawer->TubeCountThird(), 0);
    EXPECT_FLOAT_EQ(playfield->localPosition().y, drawer->playFieldPosY_TwoRow);
    Draw(LevelOfTubes(3));
    EXPECT_FLOAT_EQ(playfield->localPosition().y, drawer->playFieldPosY_OneRow);
}

TEST_F(LevelDrawerScene, CopiesTheRecordsSoPlayNeverChangesThem) {
    Draw(testsupport::MakeLevel({{{0, 1}, {1, 3}}, {{1, 2}}}));
    EXPECT_EQ(testsupport::LayersOf(TubeAt(0)), (Layers{{0, 1}, {1, 3}}));
    EXPECT_EQ(TubeAt(0).CurrentWaterHeight(), 4);
    // Compares the pointers, not the layers: equal contents in a shared list would let a pour
    // alter the level record.
    EXPECT_NE(TubeAt(0).waterData(), drawn.tubes[0].waterData);
    EXPECT_EQ(TubeAt(0).waterData(), TubeAt(0).tubeView->WaterDataList()) << "view and model share";
}

struct ExtraTubeCase {
    int tubes;
    // The new tube goes at the end of the row that grows. Five tubes stand as 2 and 3, so the
    // sixth joins the lower row at index 2, ahead of the upper tubes in the list.
    std::size_t newIndex;  // where the extra tube lands in the list
    std::array<int, 3> rows;
    int newRow;
};

class ExtraTube : public LevelDrawerScene, public ::testing::WithParamInterface<ExtraTubeCase> {};

TEST_P(ExtraTube, LandsInItsPlaceAndKeepsEveryTubeInItsRow) {
    const ExtraTubeCase& c = GetParam();
    Draw(LevelOfTubes(c.tubes));
    std::vector<std::pair<Tube*, int>> before;
    // These pointers are read again after the tube is added, so the existing tubes must survive
    // the call and not be rebuilt.
    for (Tube* tube : drawer->ActiveTubes()) before.emplace_back(tube, RowOf(*tube));

    drawer->AddEmptyTube();

    ASSERT_EQ(drawer->ActiveTubes().size(), static_cast<std::size_t>(c.tubes + 1));
    Tube& added = TubeAt(c.newIndex);
    // The id follows the count, not the place in the list: added to five tubes, the new one sits
    // at index 2 but has id 6.
    EXPECT_EQ(added.TubeId(), c.tubes + 1);
    EXPECT_EQ(added.CurrentWaterHeight(), 0);
    EXPECT_EQ(added.tubeData().MaxInitialHeight(), 0);
    EXPECT_EQ(RowOf(added), c.newRow);
    EXPECT_EQ((std::array<int, 3>{drawer->TubeCountUnder(), drawer->TubeCountUpper(),
                                  drawer->TubeCountThird()}),
              c.rows);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i].first->TubeId(), static_cast<int>(i) + 1);
        // Going from 4 to 5 tubes opens the second row and moves tubes 3 and 4 up, so rows are
        // only compared from 5 tubes on.
        if (c.tubes >= 5) {
            EXPECT_EQ(RowOf(*before[i].first), before[i].second) << "tube " << i << " changed row";
        }
    }
    const float expectedY = c.rows[2] > 0   ? drawer->playFieldPosY_ThreeRow
                            : c.rows[1] > 0 ? drawer->playFieldPosY_TwoRow
                                            : drawer->playFieldPosY_OneRow;
    EXPECT_FLOAT_EQ(playfield->localPosition().y, expectedY);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ExtraTube,
    ::testing::Values(ExtraTubeCase{3, 3, {4, 0, 0}, 0}, ExtraTubeCase{4, 4, {2, 3, 0}, 1},
                      ExtraTubeCase{5, 2, {3, 3, 0}, 0}, ExtraTubeCase{6, 6, {3, 4, 0}, 1},
                      ExtraTubeCase{9, 4, {5, 5, 0}, 0}, ExtraTubeCase{12, 12, {6, 6, 1}, 2},
                      ExtraTubeCase{13, 13, {6, 6, 2}, 2}));

TEST_F(LevelDrawerScene, DrawsEverySpawnOfTheSpawner) {
    ASSERT_TRUE(spawner->CurrentLevelEntry());
    EXPECT_EQ(drawer->ActiveTubes().size(), spawner->CurrentLevelEntry()->tubes.size());
    // Puts a known small level in place first, so the count checked afterwards has to come from
    // the new spawn.
    Draw(LevelOfTubes(2));
    spawner->SpawnLevelEntry();
    harness->RunFrames(1);
    EXPECT_EQ(drawer->ActiveTubes().size(), spawner->CurrentLevelEntry()->tubes.size());
    for (std::size_t i = 0; i < drawer->ActiveTubes().size(); ++i)
        EXPECT_EQ(TubeAt(i).TubeId(), static_cast<int>(i) + 1);
}

TEST_F(LevelDrawerScene, PutsALiftedTubeDownBeforeDrawing) {
    Draw(LevelOfTubes(3));
    Tap(0);
    // The active tube is held statically, outside any one tube, so a redraw that did not clear it
    // would leave it pointing at a replaced tube.
    ASSERT_EQ(TubeMovement::ActiveTube(), &TubeAt(0));
    Draw(LevelOfTubes(3));
    EXPECT_EQ(TubeMovement::ActiveTube(), nullptr);
    Tap(1);
    // The lift takes some frames, so the state is read only after it has had time to finish.
    harness->RunFrames(30);
    EXPECT_EQ(Move(1).State(), TubeMovementState::Active) << "a fresh level must accept a new lift";
}

class ScreenAndWalls : public PlayfieldFixture {};

TEST_F(ScreenAndWalls, MeasureTheCameraOnceAndStandJustOutsideThePlayfield) {
    // Camera and screen size must be set before BuildScene, whose first frame takes the only
    // measurement. A size of 8 is half the height, giving 16, and 1000 by 2000 pixels make the
    // width half of that, 8.
    harness->GetEngine().Camera().orthographicSize = 8;
    harness->Platform().SetScreenSize(1000, 2000);
    BuildScene();
    harness->Build([&](Scene& s) {
        GameObject& object = s.Create("Walls");
        auto& walls = object.Add<Walls>();
        walls.additionalSpace = 0.5f;
        walls.thickness = 2;
        walls.topWall = &s.Create("TopWall");
        walls.bottomWall = &s.Create("BottomWall");
        walls.leftWall = &s.Create("LeftWall");
        walls.rightWall = &s.Create("RightWall");
    });
    EXPECT_TRUE(screenInfo->IsCalculated());
    EXPECT_FLOAT_EQ(screenInfo->WorldHeight(), 16);
    EXPECT_FLOAT_EQ(screenInfo->WorldWidth(), 8);
    EXPECT_FLOAT_EQ(screenInfo->WorldHalfWidth(), 4);
    EXPECT_FLOAT_EQ(screenInfo->WorldHalfHeight(), 8);

    const float maxY = screenInfo->playFieldMaxY;
    const float minY = screenInfo->playFieldMinY;
    struct Expect {
        const char* name;
        Vector3 scale;
        Vector3 position;
    };
    // Each wall is longer than the screen by the extra space on both sides: 8 + 2 * 0.5 = 9 and 16
    // + 1 = 17. Its centre lies beyond the edge by that space plus half the thickness: 4 + 0.5 + 1
    // = 5.5.
    for (const Expect& e : {Expect{"TopWall", {9, 2, 1}, {0, maxY + 1.5f, 0}},
                            Expect{"BottomWall", {9, 2, 1}, {0, minY - 1.5f, 0}},
                            Expect{"LeftWall", {2, 17, 1}, {-5.5f, 0, 0}},
                            Expect{"RightWall", {2, 17, 1}, {5.5f, 0, 0}}}) {
        const GameObject* wall = harness->Find(e.name);
        ASSERT_NE(wall, nullptr);
        EXPECT_EQ(wall->localScale(), e.scale) << e.name;
        EXPECT_EQ(wall->position(), e.position) << e.name;
    }

    // Measured again, this camera would give a height of 6.
    harness->GetEngine().Camera().orthographicSize = 3;
    harness->RunFrames(1);
    EXPECT_FLOAT_EQ(screenInfo->WorldHeight(), 16) << "the measurement is made once";
    int calls = 0;
    screenInfo->DoAfterCalculation([&] { ++calls; });
    EXPECT_EQ(calls, 1) << "a measured screen runs the action at once";

    ScreenInfo* later = nullptr;
    harness->Build([&](Scene& s) {
        GameObject& object = s.Create("LaterScreen");
        // Hidden before the component is added, so its measurement waits until Show and the action
        // stays queued.
        object.Hide();
        later = &object.Add<ScreenInfo>();
    });
    later->DoAfterCalculation([&] { ++calls; });
    EXPECT_EQ(calls, 1) << "waits for the measurement";
    later->gameObject().Show();
    EXPECT_EQ(calls, 2);
}

TEST(PlayfieldSettingsTest, ReadsTheLayoutAndNamesTheFileOfABadOne) {
    const PlayfieldSettings settings = PlayfieldSettings::ReadFromAssets();
    EXPECT_GE(settings.tube.segmentCount, 4);
    LevelDrawer drawer;
    settings.ApplyTo(drawer);
    EXPECT_EQ(drawer.playfieldWidth, settings.drawer.playfieldWidth);
    const auto file = std::filesystem::temp_directory_path() / "ws-bad-layout.json";
    nlohmann::json doc =
        nlohmann::json::parse(std::ifstream(AssetPath(PlayfieldSettings::DataFileName)));
    // One case each for a number out of range, a wrong type and a missing key; the null value
    // marks the key to erase.
    for (const auto& [section, key, value] :
         {std::tuple{"tube", "segmentCount", nlohmann::json(3)},
          std::tuple{"walls", "thickness", nlohmann::json("thick")},
          std::tuple{"levelDrawer", "tubeWidth", nlohmann::json()}}) {
        nlohmann::json bad = doc;
        if (value.is_null())
            bad[section].erase(key);
        else
            bad[section][key] = value;
        // The temporary stream closes at the end of this statement, so the file is fully written
        // before it is read.
        std::ofstream(file) << bad.dump();
        try {
            PlayfieldSettings::Read(file);
            ADD_FAILURE() << section << "." << key << " was accepted";
        } catch (const std::runtime_error& e) {
            // The JSON library's own exceptions do not derive from std::runtime_error, so Read has
            // to turn them into one that names the file; otherwise they would escape this catch
            // and fail the test.
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove(file);
}

}  // namespace
