/*
 * Builds the banner, shows it on the running page and handles its two buttons. The constructor
 * only installs the touch-swallowing listener; showText measures the text, builds the panel around
 * it and slides the whole layer in. Both buttons end in close, which takes the layer off the page.
 */
#include "table/view/AlertView.h"

#include "engine/core/Actions.h"
#include "engine/core/Engine.h"
#include "engine/core/Label.h"
#include "storage/FcUserDefault.h"
#include "table/TableSettings.h"

namespace vorlane {

using namespace engine;

namespace {

constexpr float kTextSize = 72;
constexpr float kSideMargin = 40;
constexpr float kButtonHeight = 100;
constexpr Color kButtonColour{79, 114, 220, 255};
constexpr Color kButtonTextColour{237, 237, 237, 255};

}  // namespace

Ref<AlertView> AlertView::create(TextLookup lookup, float buttonWidth) {
    return makeRef<AlertView>(std::move(lookup), buttonWidth);
}

AlertView::AlertView(TextLookup lookup, float buttonWidth) : lookup_(std::move(lookup)), buttonWidth_(buttonWidth) {
    setName("alert");
    setTag(kDialogTag);
    // Invisible, but it covers the screen: nothing behind it takes a touch while it shows.
    auto swallow = TouchListener::create();
    swallow->swallowsTouches = true;
    // Claiming the touch at its start is what lets the listener swallow it.
    swallow->onBegan = [](const Touch&) { return true; };
    addTouchListener(swallow);
}

Ref<Node> AlertView::makeButton(const std::string& name, const std::string& text, Point centre,
                                std::function<void()> clicked) {
    auto button = ColorLayer::create(kButtonColour, {buttonWidth_, kButtonHeight});
    button->setName(name);
    // The button is placed by its lower-left corner, so half its size is taken off the wanted
    // centre.
    button->setPosition(centre.x - buttonWidth_ / 2, centre.y - kButtonHeight / 2);
    auto label = Label::create(text, kTextSize, kButtonTextColour);
    label->setPosition(buttonWidth_ / 2, kButtonHeight / 2);
    button->addChild(label);
    auto press = TouchListener::create();
    press->swallowsTouches = true;
    // A plain pointer, because the listener belongs to the button: a counted reference here would
    // make the button keep itself alive.
    Node* self = button.get();
    press->onBegan = [self](const Touch& t) { return self->hitTest(t.location); };
    press->onEnded = [self, clicked](const Touch& t) {
        // A click counts only if the finger also lifts inside the button; sliding off it cancels
        // the press.
        if (self->hitTest(t.location)) clicked();
    };
    button->addTouchListener(press);
    return button;
}

void AlertView::showText(const std::string& text, Point position) {
    Engine* engine = Engine::current();
    // Without a page to show on, the call returns before it changes anything.
    if (engine == nullptr || engine->runningPage() == nullptr) return;
    const Size visible = engine->visibleSize();
    setContentSize(visible);
    removeAllChildren();

    auto label = Label::create(text, kTextSize, {255, 255, 255, 255});
    label->setName("text");
    // The wrap width must be set before the size is read, since the panel's height follows from
    // the wrapped text.
    label->setWrapWidth(visible.width - 2 * kSideMargin);
    const Size textSize = label->contentSize();
    // The 210 holds 30 above the text and room for the buttons below. Text 90 high gives a panel
    // of 300: the text spans 180 to 270 and the buttons 30 to 130, which leaves 50 between them.
    const float panelHeight = textSize.height + 210;
    auto panel = ColorLayer::create({0, 0, 0, 255}, {visible.width, panelHeight});
    panel->setName("panel");
    panel->setPosition(position);
    label->setPosition(textSize.width / 2 + kSideMargin, panelHeight - 30 - textSize.height / 2);
    panel->addChild(label);

    auto lookup = [this](const char* key) { return lookup_ ? lookup_(key) : std::string(key); };
    const float b = buttonWidth_;
    panel->addChild(makeButton("close", lookup("CLOSE"), {visible.width - kSideMargin - b / 2, 80},
                               [this] { closeBtnClicked(); }));
    // Sits 60 to the left of "close". On a width of 1080 with buttons of 400, "close" spans 640 to
    // 1040 and this one 180 to 580.
    panel->addChild(makeButton("noMore", lookup("ALERT_VIEW_NO_MORE"),
                               {visible.width - kSideMargin - b - 60 - b / 2, 80}, [this] { noMoreBtnClicked(); }));
    addChild(panel);

    // Starts one full screen width to the left, out of sight, and then moves to the origin.
    setPosition(-visible.width, 0);
    engine->runningPage()->addChild(Ref<Node>(this), 10000);
    runAction(EaseOut::create(MoveTo::create(0.2f, {0, 0}), 1.5f));
}

void AlertView::close() {
    // Closing a banner that is already off the page does nothing.
    if (parent() != nullptr) removeFromParent();
}

void AlertView::closeBtnClicked() { close(); }

void AlertView::noMoreBtnClicked() {
    FcUserDefault::save(prefs::kSettingWrongMoveAlert, 0);  // written to disk at once
    // Posted after the save, because listeners read the stored value when they hear of the change.
    if (Engine* engine = Engine::current()) engine->notifications().post(kSettingWrongMoveAlertChanged);
    // Comes last: leaving the page may release the final reference to this banner.
    close();
}

}  // namespace vorlane
