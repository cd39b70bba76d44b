/*
 * Lays the HUD, the buttons, the settings card and the save notice over a gameplay scene that
 * already exists, then keeps them in step with the window and the game. Build works in a fixed
 * order, because later steps use pointers that earlier ones leave in the members: the canvas
 * first, then what hangs on it, then sounds, listeners and the camera's room. Update repeats the
 * layout, refreshes the undo count and the toggles, and turns the start and end of a pour into a
 * looped sound. Actions such as Undo and Restart are refused while the settings are open, and
 * otherwise pass to the game's own components. Many callbacks hold the screen or raw pointers from
 * the scene, so these must outlive the callbacks.
 */
#include "app/PlayScreen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "app/AdOverlayView.h"
#include "app/AdOverlayViewPanel.h"
#include "app/HintControls.h"
#include "app/PlayScreenWidgets.h"
#include "app/screens/DailyScreen.h"
#include "app/screens/StateLabel.h"
#include "app/screens/WinScreen.h"
#include "components/UnifiedText.h"
#include "cosmetics/BackgroundDisplayer.h"
#include "cosmetics/ThemeBackgroundDrawer.h"
#include "engine/AudioSource.h"
#include "engine/Feel.h"
#include "engine/GameObject.h"
#include "engine/Languages.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SoundSynth.h"
#include "engine/TextCatalog.h"
#include "engine/Time.h"
#include "engine/UIButton.h"
#include "engine/UICanvasScaler.h"
#include "engine/UIElement.h"
#include "engine/UIImage.h"
#include "engine/UIMotion.h"
#include "engine/UIText.h"
#include "engine/UIToggle.h"
#include "flow/AddTubeButton.h"
#include "flow/DailyPuzzle.h"
#include "flow/Entry.h"
#include "flow/GameStateEvents.h"
#include "flow/GameStateManager.h"
#include "flow/LevelDisplayer.h"
#include "flow/LevelSpawner.h"
#include "flow/UndoButton.h"
#include "persistence/GDPRManager.h"
#include "persistence/PlayerDataSaver.h"
#include "playfield/PlayfieldContext.h"
#include "playfield/camera/PlayfieldCameraFit.h"
#include "playfield/camera/ScalerCanvas.h"
#include "playfield/feedback/DeviceVibration.h"
#include "playfield/feedback/DeviceVibrationSettingButton.h"
#include "playfield/feedback/SoundEffectController.h"
#include "playfield/feedback/SoundFxToggle.h"
#include "playfield/feedback/SoundManager.h"
#include "playfield/layout/LevelDrawer.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"
#include "playfield/tube/TubeRenderer.h"
#include "playfield/tube/TubeTickView.h"
#include "playfield/tube/TubeView.h"
#include "shop/CoinDisplayer.h"
#include "shop/IconBtnHalloween.h"

// Reads the layout and the texts afresh and passes them on as temporaries. They are gone once the
// call ends, so whatever the screen needs later has to be copied during the build.
PlayScreen& PlayScreen::Build(Scene& scene, const GameplayScene& game, PlayerPrefs* prefs,
                              AdOverlayView* ads) {
    return Build(scene, game, prefs, ads, PlayScreenLayout::ReadFromAssets(),
                 TextCatalog::ReadFromAssets());
}

PlayScreen& PlayScreen::Build(Scene& scene, const GameplayScene& game, PlayerPrefs* prefs,
                              AdOverlayView* ads, const PlayScreenLayout& layout,
                              const TextCatalog& texts) {
    // These two set state shared by all tubes and motions, and come before the panel:
    // BuildSettingsPanel reads the symbols and motion toggles back from TubeRenderer and Feel, not
    // from the store.
    DrawTubesFromTheirSkins(game, prefs);
    ReadMotionSetting(prefs);
    auto& screen = scene.Create("PlayScreen").Add<PlayScreen>();
    screen.game = game;
    screen.prefs = prefs;
    screen.ads = ads;
    screen.layout = layout;
    screen.PaintBackground();
    // Made from the screen's own copy of the layout, not from the parameter, which may be a
    // temporary.
    const PlayScreenWidgets ui(screen.layout);
    screen.BuildCanvas(scene);
    screen.BuildTopBar(ui, texts);
    screen.BuildSeasonalIcon(ui, texts);
    screen.BuildBottomBar(ui, texts);
    screen.BuildSettingsPanel(ui, texts);
    screen.BuildSaveNotice(ui);
    screen.BuildEffects(scene);
    screen.ListenForTubeFeedback();
    // Without ads there is no ad panel, and BannerRoom then answers 0.
    if (ads)
        screen.adPanel =
            &AdOverlayViewPanel::Build(*screen.canvas, *ads, layout.referenceResolution.x);
    // Needs the canvas, whose scale the camera fit asks for through a callback.
    screen.LeaveRoomForTheBars();
    screen.ListenForTheWin();
    HintControls::Build(scene, screen, prefs, texts);
    // Puts the bars, the panel and the notice in place right away, so their positions do not wait
    // for the first Update.
    screen.Layout();
    return screen;
}

void PlayScreen::DrawTubesFromTheirSkins(const GameplayScene& game, PlayerPrefs* prefs) {
    // Every tube copies the template, so drawing the template's glass draws them all.
    if (game.tubeTemplate) {
        GameObject& tube = game.tubeTemplate->gameObject();
        auto& renderer = tube.Add<TubeRenderer>();
        // The renderer gets its siblings from the same object. This has to happen on the template
        // before tubes are copied from it.
        renderer.view = tube.Get<TubeView>();
        renderer.movement = tube.Get<TubeMovement>();
        renderer.tickView = tube.Get<TubeTickView>();
    }
    // The settings panel's toggles keep their state in the preference store.
    if (game.playfieldContext) game.playfieldContext->preferences = prefs;
    // With no choice stored the symbols start off. Without a store the shared setting is left as
    // it was.
    if (prefs) TubeRenderer::SetColorSymbols(prefs->GetInt(ColorSymbolsKey, 0) == 1);
}

void PlayScreen::ReadMotionSetting(PlayerPrefs* prefs) {
    // The system's wish until the player chose; a scene without a store starts with motion.
    const int unchosen = Feel::SystemReducesMotion() ? 1 : 0;
    // With nothing stored, a system that asks for less motion makes the fallback 1 and motion is
    // reduced. A stored 0 wins over that wish.
    Feel::SetReduceMotion(prefs && prefs->GetInt(Feel::ReduceMotionKey, unchosen) == 1);
}

void PlayScreen::PaintBackground() {
    // The picture the scene's background displayer names, painted behind everything.
    BackgroundDisplayer* displayer = game.backgroundDisplayer;
    // The painter joins the displayer's own object where there is one. Otherwise a new object is
    // made for it, and no image is handed over.
    GameObject& object =
        displayer ? displayer->gameObject() : gameObject().scene().Create("Background");
    auto& painter = object.Add<ThemeBackgroundDrawer>();
    painter.themeManager = game.themeManager;
    if (displayer) painter.image = displayer->backgroundImage;
}

void PlayScreen::BuildCanvas(Scene& scene) {
    GameObject& object = scene.Create("Canvas");
    auto& scaler = object.Add<UICanvasScaler>();
    scaler.referenceResolution = layout.referenceResolution;
    // Put beside the scaler and pointed at it. The rest of the screen reads the result as the
    // canvas's local scale.
    object.Add<ScalerCanvas>().canvasScaler = &scaler;
    canvas = &object;
}

void PlayScreen::BuildTopBar(const PlayScreenWidgets& ui, const TextCatalog& texts) {
    const auto& bar = layout.topBar;
    GameObject& top = canvas->CreateChild("TopBar");
    topBar = &top;
    GameObject& settingsButton =
        ui.Button(top, nullptr, "SettingsButton", bar.settingsAt, bar.settingsSize, "", 10, "menu");
    // The choice is made at the press, not here, so openMenu can be set after the build. Until it
    // is, the button opens the settings directly.
    settingsButton.Add<UIButton>().onClick.Bind([this] {
        if (openMenu)
            openMenu();
        else
            OpenSettings();
    });
    menuButton = &settingsButton;

    GameObject& level = top.CreateChild("Level");
    // The label takes no presses, so a tap on it is left to whatever lies beneath.
    PlayScreenWidgets::Element(level, bar.level.at, bar.level.box, 10).raycastTarget = false;
    auto& levelText = level.Add<UIText>();
    levelText.fontSize = bar.level.textSize;
    levelText.color = layout.white;
    levelText.shrinkToFit = true;  // LEVEL100 and beyond stay clear of the coins
    levelText.face = TextFace::Display;
    levelText.shadow = true;  // it sits on the backdrop, light or dark
    auto& levelUnified = level.Add<Orin::Core::UI::UnifiedText>();
    levelUnified.uguiText = &levelText;
    auto& levelDisplayer = level.Add<LevelDisplayer>();
    levelDisplayer.unifiedText = &levelUnified;
    levelDisplayer.levelPrefix = texts.Get("play.levelPrefix");
    // A daily in play shows its day instead of the campaign's level.
    if (DailyPuzzle* daily = game.daily) {
        DailyScreen::HudTitle(texts, daily->Day());  // its texts are there, or the build fails
        // The catalog is copied into the closure because texts may be gone by the time a title is
        // asked for. The daily puzzle is held by pointer and has to stay alive. An empty string
        // means there is no special title to show.
        levelDisplayer.specialTitle = [daily, catalog = texts] {
            return daily->InPlay() ? DailyScreen::HudTitle(catalog, daily->Day()) : std::string();
        };
    }

    GameObject& coins = top.CreateChild("Coins");
    PlayScreenWidgets::Element(coins, bar.coinsAt, bar.coinsSize, 10).raycastTarget = false;
    // A corner radius of half the height makes the ends full half circles: a panel 80 high gets a
    // radius of 40. The coin icon uses the same rule on a square, which gives a disc.
    PlayScreenWidgets::Panel(coins, bar.coinsPanel, bar.coinsPanel, bar.coinsSize.y / 2);
    GameObject& coinIcon = coins.CreateChild("Icon");
    const Vector2 iconSize{bar.coinIconSize, bar.coinIconSize};
    PlayScreenWidgets::Element(coinIcon, bar.coinIconAt, iconSize, 11).raycastTarget = false;
    PlayScreenWidgets::Panel(coinIcon, bar.coinIconTop, bar.coinIconBottom, bar.coinIconSize / 2);
    UIText& coinText = ui.Label(coins, "Text", "", bar.coinText, layout.white, 11);
    coinText.face = TextFace::Display;
    coinText.shadow = true;
    auto& coinUnified = coinText.gameObject().Add<Orin::Core::UI::UnifiedText>();
    coinUnified.uguiText = &coinText;
    auto& coinDisplayer = coinText.gameObject().Add<CoinDisplayer>();
    coinDisplayer.unifiedText = &coinUnified;
    coinDisplayer.playerDataObject = game.playerDataObject;
    // A reward lands with a short ping as it counts up.
    coinDisplayer.onCountUp = [this] {
        // effects is still null while the top bar is being built, since BuildEffects comes later.
        // The callback therefore reads the member when the count runs.
        if (effects) effects->PlayOneShot(coinClip);
    };
}

void PlayScreen::BuildSeasonalIcon(const PlayScreenWidgets& ui, const TextCatalog& texts) {
    // A round badge in the seasonal colours; it shakes to draw the eye and goes for good once
    // every combo is granted.
    const auto& bar = layout.topBar;
    GameObject& icon = topBar->CreateChild("IconBtnHalloween");
    PlayScreenWidgets::Element(icon, bar.seasonalAt, bar.seasonalSize, 10).selectable = true;
    PlayScreenWidgets::Panel(icon, bar.seasonalTop, bar.seasonalBottom, bar.seasonalSize.y / 2);
    // A gift box with its short label under it.
    const auto& look = layout.button;
    // Icon and label are both measured from the badge's height. With a height of 100 and a share
    // of 0.5 the icon is 50 on each side. Since y runs down on the canvas, the negative offset
    // lifts the icon above the middle and the positive one drops the label below it.
    const float side = bar.seasonalSize.y * look.iconShare;
    PlayScreenWidgets::Icon(icon, "gift", {0, -bar.seasonalSize.y * look.iconRise}, {side, side},
                            11);
    ui.Label(icon, "Text", texts.Get("seasonal.icon"), bar.seasonalTextSize, layout.white,
             {0, bar.seasonalSize.y * look.iconLabelDrop},
             {bar.seasonalSize.x, bar.seasonalTextSize * 1.2f}, 11)
        .face = TextFace::Display;
    ui.BadgeOn(icon.CreateChild("Video"), texts.Get("play.videoSign"), layout.badge.video, 12);
    auto& button = icon.Add<IconBtnHalloween>();
    button.prefs = prefs;
    seasonalIcon = &button;
    // The captured reference names the component on this same icon, not a local variable, so it
    // holds after the method returns.
    icon.Add<UIButton>().onClick.Bind([&button] { button.OnClickButton(); });
}

void PlayScreen::BuildBottomBar(const PlayScreenWidgets& ui, const TextCatalog& texts) {
    const auto& bar = layout.bottomBar;
    GameObject& bottom = canvas->CreateChild("BottomBar");
    bottomBar = &bottom;
    const Vector2 size = bar.buttonSize;
    GameObject& restart = ui.Button(bottom, nullptr, "RestartButton", {bar.restartX, 0}, size,
                                    texts.Get("play.restart"), 10, "restart");
    restart.Add<UIButton>().onClick.Bind([this] { Restart(); });

    const std::string& videoSign = texts.Get("play.videoSign");
    // The undo object already belongs to the gameplay scene and is passed in to be dressed as a
    // button. The restart button passes null there and gets an object of its own.
    if (game.undoButton) {
        GameObject& undo = ui.Button(bottom, &game.undoButton->gameObject(), "UndoButton",
                                     {bar.undoX, 0}, size, texts.Get("play.undo"), 10, "undo");
        // The badge starts empty, as Update writes the count into it each frame. Its text is kept
        // in undoCount, and the badge itself is reached later as that text's parent.
        GameObject& count = ui.Badge(undo, "Count", "", layout.badge.count, 12);
        undoCount = count.FindChild("Text")->Get<UIText>();
        if (GameObject* video = game.undoButton->videoObject)
            ui.BadgeOn(*video, videoSign, layout.badge.video, 14);
    }
    if (game.addTubeButton) {
        GameObject& addTube =
            ui.Button(bottom, &game.addTubeButton->gameObject(), "AddTubeButton", {bar.addTubeX, 0},
                      size, texts.Get("play.addTube"), 10, "add_tube");
        // The object for the normal state has no size of its own and takes no presses. It carries
        // the video badge, so showing or hiding it takes the badge along.
        if (GameObject* normal = game.addTubeButton->normalButtonObject) {
            PlayScreenWidgets::Element(*normal, {0, 0}, {0, 0}, 10).raycastTarget = false;
            ui.Badge(*normal, "Video", videoSign, layout.badge.video, 12);
        }
        // The used state is a full-size cover on layer 12, above the button's 10, with its text on
        // 13. It takes no presses itself.
        if (GameObject* disabled = game.addTubeButton->disabledButtonObject) {
            PlayScreenWidgets::Element(*disabled, {0, 0}, size, 12).raycastTarget = false;
            PlayScreenWidgets::Panel(*disabled, bar.used.top, bar.used.bottom,
                                     size.y * layout.button.cornerShare);
            ui.Label(*disabled, "Text", texts.Get("play.addTubeUsed"), size.y * bar.usedTextShare,
                     layout.white, {0, 0}, size, 13);
            // StateLabel is given the cover and the two parts it stands in for, so the usual label
            // and icon are not left to show together with the used text.
            auto& used = addTube.Add<screens::StateLabel>();
            used.state = disabled;
            used.replaced = {addTube.FindChild("Label"), addTube.FindChild("Icon")};
        }
    }
}

void PlayScreen::BuildSettingsPanel(const PlayScreenWidgets& ui, const TextCatalog& texts) {
    // A dimmed screen that takes every press, and a card with the toggles.
    const auto& look = layout.settings;
    const Vector2 reference = layout.referenceResolution;
    GameObject& settings = canvas->CreateChild("SettingsPanel");
    settingsPanel = &settings;
    // Four times the reference size, so the dimming reaches past the window's edges on shapes far
    // from the reference. A reference 1000 wide gives 4000, or 2000 to each side of the centre.
    // Layer 100 lies above the bars and the save notice, and Layout moves the centre to the middle
    // of the window.
    PlayScreenWidgets::Element(settings, reference * 0.5f, reference * 4, 100);
    PlayScreenWidgets::Panel(settings, layout.dim, layout.dim, 0);
    GameObject& card = settings.CreateChild("Card");
    PlayScreenWidgets::Element(card, {0, 0}, look.cardSize, 101);
    PlayScreenWidgets::Panel(card, look.card);
    ui.Label(card, "Title", texts.Get("settings.title"), look.title, layout.ink, 102).face =
        TextFace::Display;
    // ToggleRow is also handed toggleLooks, the list of functions that Update runs each frame to
    // keep the toggles' looks current.
    soundToggle =
        &ui.ToggleRow(card, "Sound", texts.Get("settings.sound"), look.rowYs[0], 102, toggleLooks);
    vibrationToggle = &ui.ToggleRow(card, "Vibration", texts.Get("settings.vibration"),
                                    look.rowYs[1], 102, toggleLooks);
    symbolsToggle = &ui.ToggleRow(card, "Symbols", texts.Get("settings.colorSymbols"),
                                  look.rowYs[2], 102, toggleLooks);
    // The row numbers, not the order of these calls, decide where a toggle stands: consent is on
    // row 4, below motion on row 3, though it is made first. Row 5 belongs to the language.
    consentToggle = &ui.ToggleRow(card, "Consent", texts.Get("settings.consent"), look.rowYs[4],
                                  102, toggleLooks);
    consentToggle->onValueChanged.AddPersistent([](bool on) { GDPRManager::SetIsConsent(on); });
    settings.Add<SoundFxToggle>().toggle = soundToggle;
    settings.Add<DeviceVibrationSettingButton>().toggle = vibrationToggle;
    symbolsToggle->SetIsOnWithoutNotify(TubeRenderer::ColorSymbols());
    // The switch acts at once and is written at once, not when the panel closes. The store's
    // pointer is copied, and without a store the choice still applies but is not recorded.
    symbolsToggle->onValueChanged.AddPersistent([store = prefs](bool on) {
        TubeRenderer::SetColorSymbols(on);
        if (store) {
            store->SetInt(ColorSymbolsKey, on ? 1 : 0);
            store->TrySave();
        }
    });
    motionToggle = &ui.ToggleRow(card, "Motion", texts.Get("settings.reduceMotion"), look.rowYs[3],
                                 102, toggleLooks);
    // The toggle is set to the current value before its listener is added, so building the panel
    // writes nothing to the store.
    motionToggle->SetIsOnWithoutNotify(Feel::ReduceMotion());
    motionToggle->onValueChanged.AddPersistent([store = prefs](bool on) {
        Feel::SetReduceMotion(on);
        if (store) {
            store->SetInt(Feel::ReduceMotionKey, on ? 1 : 0);
            store->TrySave();
        }
    });
    BuildLanguageRow(ui, card, texts);
    GameObject& close = ui.Button(card, nullptr, "Close", look.closeAt, look.closeSize,
                                  texts.Get("settings.close"), 103);
    // Goes through CloseTopPanel, not a plain Hide, so that closing also reports settingsClosed
    // and applies a newly named language.
    close.Add<UIButton>().onClick.Bind([this] { CloseTopPanel(); });
    // Built in full and then hidden, so SettingsOpen is false until OpenSettings shows it.
    settings.Hide();
}

void PlayScreen::BuildLanguageRow(const PlayScreenWidgets& ui, GameObject& card,
                                  const TextCatalog& texts) {
    const auto& look = layout.settings;
    ui.Label(card, "LanguageLabel", texts.Get("settings.language"), look.rowLabel.textSize,
             layout.ink, {look.rowLabel.at.x, look.rowYs[5]}, look.rowLabel.box, 102)
        .alignment = TextAlign::Left;
    // This must point into the list that Languages::All() gives, because the tap handler works out
    // the index by subtracting the list's start.
    languageShown = &texts.GetLanguage();
    GameObject& button = ui.Button(card, nullptr, "Language", look.languageAt, look.languageSize,
                                   texts.Get("language.name"), 103);
    languageName = button.FindChild("Label")->Get<UIText>();
    // Each tap names the next language in its own words; closing the panel takes the one named,
    // so trying the list does not rebuild the screens at every step.
    button.Add<UIButton>().onClick.Bind([this] {
        const auto all = Languages::All();
        const auto at = static_cast<std::size_t>(languageShown - all.data());
        // Steps on by one and wraps at the end. In a list of three, index 1 goes to 2, and index 2
        // goes to 3 % 3 = 0. Nothing else changes here: CloseTopPanel compares the language named
        // last with the one in use.
        languageShown = &all[(at + 1) % all.size()];
        languageName->text = TextCatalog::NameOf(*languageShown);
    });
}

void PlayScreen::BuildSaveNotice(const PlayScreenWidgets& ui) {
    // Under the top bar, above the tubes; it takes no presses, so play goes on around it.
    const auto& look = layout.saveNotice;
    GameObject& notice = canvas->CreateChild("SaveNotice");
    saveNotice = &notice;
    PlayScreenWidgets::Element(notice, {0, 0}, look.size, 80).raycastTarget = false;
    PlayScreenWidgets::Panel(notice, look.color, look.color, look.cornerRadius);
    // The text box is 40 narrower than the notice, which leaves 20 free on each side. Layer 81
    // puts the words on top of the panel's 80.
    saveNoticeText = &ui.Label(notice, "Text", "", look.textSize, layout.white, {0, 0},
                               {look.size.x - 40, look.size.y}, 81);
    notice.Hide();
}

void PlayScreen::WatchSaves(PlayerDataSaver& saver, const TextCatalog& texts) {
    // Both messages are copied out now, since a save may fail long after the caller's catalog is
    // gone.
    const std::string full = texts.Get("save_failed_storage_full");
    const std::string other = texts.Get("save_failed");
    saveFailed = saver.OnSaveFailed.Subscribe([this, full, other](bool storageFull) {
        saveNoticeText->text = storageFull ? full : other;
        saveNotice->Show();
    });
    // Hides the notice but leaves its text. The handles of both subscriptions are kept in members,
    // so calling this again replaces them.
    saveRecovered = saver.OnSaveRecovered.Subscribe([this] { saveNotice->Hide(); });
}

bool PlayScreen::SaveNoticeShown() const {
    return saveNotice && saveNotice->activeSelf();
}

// Needs the notice to be built, as the text is read without a check. After a recovery it still
// gives the last message, so ask SaveNoticeShown whether it is on screen.
const std::string& PlayScreen::SaveNoticeText() const {
    return saveNoticeText->text;
}

void PlayScreen::BuildEffects(Scene& scene) {
    GameObject& object = scene.Create("Effects");
    effects = &object.Add<AudioSource>();
    // The controller shares this one source with the screen's own sounds.
    object.Add<SoundEffectController>().audioSource = effects;
    const SoundSynth synth;
    // The clips are made once here and kept in members, so playing one later needs no synthesis
    // and the synth itself can go.
    pourClip = synth.PourFlowing();
    winClip = synth.Win();
    coinClip = synth.Coin();
    refusedClip = synth.Tap();
    completedClip = synth.TubeComplete();
}

void PlayScreen::ListenForTubeFeedback() {
    // A refusal is told softly, a completed tube plainly.
    constexpr float RefusedVolume = 0.45f;
    // The events belong to TubeMovement as a whole, not to one tube, so a single subscription
    // covers them all, including tubes dealt later. The handles stay in tubeListeners.
    tubeListeners.push_back(TubeMovement::OnAnyTubeRefused.Subscribe([this] {
        if (effects) effects->PlayOneShot(refusedClip, RefusedVolume);
    }));
    tubeListeners.push_back(TubeMovement::OnAnyTubeCompleted.Subscribe([this] {
        if (effects) effects->PlayOneShot(completedClip);
    }));
}

void PlayScreen::LeaveRoomForTheBars() {
    PlayfieldCameraFit* fit = game.cameraFit;
    if (!fit) return;
    fit->topRoom = layout.topBar.room;
    fit->bottomRoom = layout.bottomBar.room;
    fit->maxTopShare = layout.topBar.maxShare;
    fit->maxBottomShare = layout.bottomBar.maxShare;
    // A function and not a number, because the scale changes with the window. The banner's room
    // below is asked for in the same way, as a banner can come and go during play.
    fit->canvasScale = [object = canvas] { return object->localScale().y; };
    fit->extraBottomRoom = [this] { return BannerRoom(); };
}

void PlayScreen::ListenForTheWin() {
    GameStateEvents* events = game.gameStateEvents;
    if (!events) return;
    // The win's sound; the rating prompt's countdown leads on to the win screen.
    phaseListeners.push_back(events->onWon.AddListener([this] {
        if (effects) effects->PlayOneShot(winClip);
    }));
}

// Both Layout and the camera fit use this value, so the bottom bar and the tubes make way for the
// same banner height. It is 0 with no ads or while no banner shows.
float PlayScreen::BannerRoom() const {
    return ads && ads->BannerVisible() ? AdOverlayViewPanel::BannerHeight : 0.0f;
}

Vector2 PlayScreen::ScreenCentre(const GameObject& control) {
    const Vector3 at = control.position();
    return {at.x, at.y};
}

void PlayScreen::Layout() {
    // The canvas is the one pointer checked. The bars, the settings panel and the save notice must
    // all exist by the first call, which is why Build lays out last.
    if (!canvas) return;
    // The scaler follows width on tall windows and height on wide ones; the bars hug the edges.
    const float scale = std::max(std::fabs(canvas->localScale().y), 1e-3f);
    // Window pixels become canvas units by dividing by the scale: 1600 pixels at a scale of 0.8
    // are 2000 units. The line above keeps the divisor at 0.001 or more, so a scale of zero cannot
    // divide.
    const float width = static_cast<float>(Screen::width()) / scale;
    const float height = static_cast<float>(Screen::height()) / scale;
    // Centres the reference width in the window. With a reference of 1000, a width of 2000 gives
    // 500, and a width of 900 gives -50, so the bars overhang both sides equally.
    const float left = (width - layout.referenceResolution.x) / 2;
    topBar->SetLocalPosition({left, layout.topBar.y, 0});
    // Measured up from the bottom edge: a height of 2000, a distance of 150 and a banner of 100
    // put the bar at 1750.
    bottomBar->SetLocalPosition({left, height - layout.bottomBar.fromBottom - BannerRoom(), 0});
    settingsPanel->SetLocalPosition({width / 2, height / 2, 0});
    saveNotice->SetLocalPosition({width / 2, layout.topBar.y + layout.saveNotice.belowTopBar, 0});
}

void PlayScreen::Update() {
    // Repeated each frame, so a resized window or a banner that appears needs no event of its own.
    Layout();
    if (undoCount && game.undoButton) {
        undoCount->text = game.undoButton->countText;
        const bool video =
            game.undoButton->videoObject && game.undoButton->videoObject->activeSelf();
        // The count and the video sign share the button, so the count's badge, the parent of its
        // text, is hidden while the sign is active.
        undoCount->gameObject().parent()->SetActive(!video);
    }
    for (const auto& look : toggleLooks) look();
    PlayEffects();
}

void PlayScreen::PlayEffects() {
    if (!effects) return;
    // The loop starts when this turns true and stops when it turns false. In between nothing is
    // touched, so the clip is not set and started again on each frame of a pour.
    const bool transfering = TubeMovement::IsTransfering();
    if (transfering && !wasTransfering) {
        effects->SetClip(pourClip);
        effects->SetLoop(true);
        effects->Play();
    } else if (!transfering && wasTransfering) {
        effects->Stop();
    }
    // Has to come after both comparisons, which need the state of the frame before.
    wasTransfering = transfering;
}

void PlayScreen::Hint() {
    if (onHint && !SettingsOpen() && !WinScreenOpen()) onHint();
}

void PlayScreen::Undo() {
    if (game.undoButton && !SettingsOpen()) game.undoButton->HandleClick();
}

void PlayScreen::Restart() {
    if (game.gameStateManager && !SettingsOpen()) game.gameStateManager->ResetCurrentGame();
}

void PlayScreen::AddTube() {
    // HandleClick is called directly here, without a press on the button, so whether the button
    // may be used has to be asked first.
    if (game.addTubeButton && game.addTubeButton->Interactable() && !SettingsOpen())
        game.addTubeButton->HandleClick();
}

// The consent toggle is refreshed without notice, because its listener would otherwise write the
// same answer back through GDPRManager. This happens even when the panel is already open.
void PlayScreen::OpenSettings() {
    // The answer may have changed on the consent screen since the panel was last open.
    if (consentToggle) consentToggle->SetIsOnWithoutNotify(GDPRManager::IsConsent());
    // An open panel returns here, so its entrance does not play a second time.
    if (!settingsPanel || settingsPanel->activeSelf()) return;
    settingsPanel->Show();
    UIMotion::PanelIn(*settingsPanel, settingsPanel->FindChild("Card"));
}

bool PlayScreen::SettingsOpen() const {
    return settingsPanel && settingsPanel->activeSelf();
}

bool PlayScreen::WinScreenOpen() const {
    return winScreen && winScreen->Shown();
}

// Closes one thing per call, from the top down: the overlay, then the settings, then a popup of
// the win screen. The result tells the caller whether anything was closed, so a false leaves the
// press free for another use.
bool PlayScreen::CloseTopPanel() {
    if (closeOverlay && closeOverlay()) return true;
    if (SettingsOpen()) {
        settingsPanel->Hide();
        if (settingsClosed) settingsClosed();
        // Compares addresses, so both must be entries of the same language list. Tapping round to
        // the language in use asks for nothing. The call comes last, when the panel is hidden and
        // settingsClosed has been told, since a new language leads to the screens being rebuilt.
        if (languageShown && languageShown != &TextCatalog::RunLanguage() && onLanguageChosen)
            onLanguageChosen(*languageShown);
        return true;
    }
    return winScreen && winScreen->ClosePopup();
}

void PlayScreen::NextLevel() {
    if (!game.gameStateManager) return;
    // Ignored in any state but Over, so a level still in play cannot be skipped this way.
    if (game.gameStateManager->CurrentState() != GameState::Over) return;
    if (winScreen) {
        // With a win screen, its own Next takes the game on. The direct switch below serves a
        // scene without one.
        winScreen->Next().NextLevel(false);
        return;
    }
    // Into play at once: the new colours are picked first, then the spawner deals the level.
    game.gameStateManager->SwitchToBeat();
}

bool PlayScreen::PressNext() {
    return winScreen && !SettingsOpen() && winScreen->PressNext();
}

// Gives indices into ActiveTubes, the same numbering TubeTapPoint takes, and an empty list without
// a level drawer.
std::vector<std::size_t> PlayScreen::TubesInReadingOrder() const {
    std::vector<std::size_t> order;
    if (!game.levelDrawer) return order;
    const auto tubes = game.levelDrawer->ActiveTubes();
    for (std::size_t i = 0; i < tubes.size(); ++i) order.push_back(i);
    // A row's tubes stand on one line; half a unit tells rows apart whatever their spacing.
    constexpr float kSameRow = 0.5f;
    // Where they stand at rest: a lifted tube keeps its place in the order.
    const auto at = [&tubes](std::size_t i) { return tubes[i]->tubeMovement->InitialPosition(); };
    // World y runs up, so a greater y comes first. Tubes at (1, 0), (-1, 3) and (-1, 0.2) come out
    // as 1, 2, 0: the second is a row higher, and the other two differ by 0.2, so x decides. Rows
    // must stand more than half a unit apart; heights of 0, 0.4 and 0.8 would give no consistent
    // order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Vector2 pa = at(a), pb = at(b);
        if (std::fabs(pa.y - pb.y) > kSameRow) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return order;
}

std::optional<Vector2> PlayScreen::TubeTapPoint(std::size_t index) const {
    // No point is given while a panel covers the board, since a press there would not reach the
    // tube.
    if (SettingsOpen() || WinScreenOpen() || !game.levelDrawer) return std::nullopt;
    const auto tubes = game.levelDrawer->ActiveTubes();
    if (index >= tubes.size()) return std::nullopt;
    // The middle of the glass, where a player would press.
    const Vector3 at = tubes[index]->gameObject().position();
    // Taken from where the tube is now, not from its resting place, so a lifted tube is pressed
    // where it is seen.
    return Vector2{at.x, at.y + TapHeight};
}

GameObject* PlayScreen::LanguageButton() const {
    // Found by name, so "Card" and "Language" must match the names given when the panel and its
    // language row are built.
    GameObject* card = settingsPanel ? settingsPanel->FindChild("Card") : nullptr;
    return card ? card->FindChild("Language") : nullptr;
}
