#pragma once
// The wrong-move banner: slides in from the left over the whole screen, swallows every touch
// until closed, and offers "close" and "don't show again". The second one switches the
// alerts off for good: it stores 0 under "KSettingWrongMoveAlert" and announces the change, so
// every board re-reads the setting.

#include <functional>
#include <string>

#include "engine/core/Layer.h"

namespace vorlane {

class AlertView : public engine::Layer {
public:
    using TextLookup = std::function<std::string(const std::string& key)>;
    static constexpr int kDialogTag = 543235;

    // `lookup` gives the buttons' texts (the keys themselves without one); `buttonWidth` is
    // wider for languages with longer words.
    static engine::Ref<AlertView> create(TextLookup lookup = {}, float buttonWidth = 400);
    AlertView(TextLookup lookup, float buttonWidth);
    const char* kind() const override { return "AlertView"; }

    // Adds the banner to the running page with `text`; the panel's corner is at `position`.
    void showText(const std::string& text, engine::Point position);
    void closeBtnClicked();
    void noMoreBtnClicked();
    void close();

private:
    engine::Ref<engine::Node> makeButton(const std::string& name, const std::string& text, engine::Point centre,
                                         std::function<void()> clicked);

    TextLookup lookup_;
    float buttonWidth_;
};

}  // namespace vorlane
