/*
 * The constants hold a translation table and JSON scenes and templates; TextStage writes the JSON
 * into its folder, where the loader finds it by path. Its constructor registers the types, hands
 * the loader to the engine and starts the context, but loads no scene. A test then calls Load or
 * LoadPopups, works through the translation or popups member, moves time on with Wait, and reads
 * the titles collected in opened and closed. Time passes only through engine ticks, so nothing
 * here depends on the real clock.
 */
#pragma once
// A small game for the tests of translated texts and popups: a content folder the test writes
// its scenes and templates into, the engine, service and settings types, a context with the real
// translation service (over a table the test gives) and popup service, and the mediators of the
// translate and popup views.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/assets.h"
#include "content/engine_types.h"
#include "content/scene_loader.h"
#include "content/type_registry.h"
#include "framework/event_data.h"
#include "framework/framework_events.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/engine/scene.h"
#include "platform/mediation/context.h"
#include "platform/mediation/dispatcher.h"
#include "platform/mediation/mediation_binder.h"
#include "services/popup_service.h"
#include "services/popup_view.h"
#include "services/popup_window_view.h"
#include "services/service_types.h"
#include "services/translate_text_view.h"
#include "services/translation_file_merged.h"
#include "services/translation_service.h"
#include "support/context_root.h"
#include "support/load_scene.h"
#include "support/temp_folder.h"

namespace orvo::services_test {

// English and Polish, the header in the other order.
inline constexpr std::string_view kTable =
    "Key;Comment;Polish;English\n"
    "label.door;;Drzwi;Door\n"
    "label.sign;A sign with a no-break space;Wyjście\\nbsB;Exit\\nbsB\n"
    "label.count;;{n} kluczy;{n} keys\n"
    "popup.okButton;;Dobrze;OK\n"
    "popup.exitGame.title;;Wyjść?;Quit?\n"
    "popup.exitGame.message;;Na pewno?;Sure?\n"
    "popup.exitGame.okButton;;Wyjdź;Quit\n"
    "ukraine popup;;Ukraina;Ukraine\n"
    "label.note.title;;Notatka;A note\n"
    "label.note.message;;\"Klucz \"\"tu\"\"\";\"The key \"\"here\"\"\"\n";

// Builds a fresh table on each call, so a language set in one test does not reach another. With
// English `label.door` reads Door, with Polish Drzwi. TextStage takes the table as a pointer to
// const, so a test that switches the language later has to keep the pointer it gets here.
inline std::shared_ptr<TranslationFileMerged> Table(engine::SystemLanguage language = engine::SystemLanguage::English) {
  const std::vector<engine::SystemLanguage> languages{engine::SystemLanguage::English, engine::SystemLanguage::Polish};
  auto table = std::make_shared<TranslationFileMerged>("Assets/Texts.txt", kTable, languages);
  table->SetCurrentLanguage(language);
  return table;
}

// The popup container at the top of the scene "Assets/Popups.scene" and its window template:
// a window at the screen's centre with a title, a message, an OK and a close button and room
// for more buttons, from "Assets/Button.template".
inline constexpr std::string_view kPopupScene = R"({"objects": [
  {"name": "Popups", "components": [{"type": "Canvas", "sortingOrder": 10},
    {"type": "PopupView", "popupTemplate": {"template": "Assets/Window.template"},
     "popupYellowBlueTemplate": {"template": "Assets/Ukraine.template"}}]}]})";
// References such as `Window/OK/Label` begin with the name of the template's own root, so renaming
// an object means changing each path through it. The two durations differ, 0.25 and 0.5 seconds,
// or about 15 and 30 frames of kFrame, which lets a test tell showing from hiding.
inline constexpr std::string_view kWindowTemplate = R"({"object": {
  "name": "Window", "position": [960, 540, 0],
  "components": [{"type": "CanvasGroup"}, {"type": "PopupWindowView",
    "title": {"object": "Window/Title"}, "textContent": {"object": "Window/Message"},
    "buttonText": {"object": "Window/OK/Label"}, "okButton": {"object": "Window/OK"},
    "exitButton": {"object": "Window/Close"}, "contents": {"object": "Window/Buttons"},
    "buttonTemplate": {"template": "Assets/Button.template"}, "showDuration": 0.25, "hideDuration": 0.5}],
  "children": [
    {"name": "Title", "components": [{"type": "RichText"}]},
    {"name": "Message", "components": [{"type": "RichText"}]},
    {"name": "OK", "position": [0, -200, 0], "components": [{"type": "Button", "size": [200, 80]}],
     "children": [{"name": "Label", "components": [{"type": "Text"}]}]},
    {"name": "Close", "position": [300, 200, 0], "components": [{"type": "Button", "size": [60, 60]}]},
    {"name": "Buttons", "position": [0, -320, 0]}]}})";
// The constructor must write this under the path that kWindowTemplate names in `buttonTemplate`.
inline constexpr std::string_view kButtonTemplate = R"({"object": {
  "name": "Extra", "components": [{"type": "Button", "size": [200, 80]}],
  "children": [{"name": "Label", "components": [{"type": "Text"}]}]}})";
// Two components on the root share the objects below it: both name `Information/OK/Label` as their
// button text, and PopupUkraine refers to the window view by the root's name. Unlike
// kWindowTemplate it gives no durations, no exit button and no place for further buttons.
inline constexpr std::string_view kUkraineTemplate = R"({"object": {
  "name": "Information", "position": [960, 540, 0],
  "components": [{"type": "CanvasGroup"}, {"type": "PopupWindowView",
      "title": {"object": "Information/Title"}, "okButton": {"object": "Information/OK"},
      "buttonText": {"object": "Information/OK/Label"}},
    {"type": "PopupUkraine", "popupWindowView": {"object": "Information"},
      "message1": {"object": "Information/M1"}, "message2": {"object": "Information/M2"},
      "message3": {"object": "Information/M3"}, "message4": {"object": "Information/M4"},
      "buttonText": {"object": "Information/OK/Label"}, "message4Button": {"object": "Information/Link"}}],
  "children": [
    {"name": "Title", "components": [{"type": "RichText"}]},
    {"name": "M1", "components": [{"type": "RichText"}]}, {"name": "M2", "components": [{"type": "RichText"}]},
    {"name": "M3", "components": [{"type": "RichText"}]}, {"name": "M4", "components": [{"type": "RichText"}]},
    {"name": "Link", "position": [0, -100, 0], "components": [{"type": "Button"}]},
    {"name": "OK", "position": [0, -200, 0], "components": [{"type": "Button"}],
     "children": [{"name": "Label", "components": [{"type": "Text"}]}]}]}})";

// The members are built in the order they are declared: assets and engine need the folder's path,
// and loader needs engine and assets. Moving one up would hand an unbuilt object to a constructor.
// Copying is off because the listeners hold `this`.
struct TextStage {
  explicit TextStage(std::shared_ptr<const ITranslationFile> file = Table())
      : assets(folder.path(), registry), engine({folder.path(), {}}), loader(engine, assets) {
    // Both registrations come before any scene is loaded, since the JSON names its components by
    // type.
    content::RegisterEngineTypes(registry);
    RegisterServiceTypes(registry);
    engine.scenes().SetBuilder(&loader);
    folder.Write("Assets/Popups.scene", kPopupScene);
    folder.Write("Assets/Window.template", kWindowTemplate);
    folder.Write("Assets/Button.template", kButtonTemplate);
    folder.Write("Assets/Ukraine.template", kUkraineTemplate);
    // The stage keeps shared pointers to the services it binds, so tests can call the concrete
    // classes without asking the binder. The translation comes first because PopupService is built
    // from it.
    root = engine::Handle<test::ContextRoot>(&test::StartContext(engine, [this, file](mediation::Context& context) {
      translation = std::make_shared<TranslationService>(context.dispatcher(), file);
      context.injectionBinder().Bind<ITranslationService>().ToValue(translation);
      popups = std::make_shared<PopupService>(*translation);
      context.injectionBinder().Bind<IPopupService>().ToValue(popups);
      context.mediationBinder().Bind<PopupView, PopupMediator>();
      context.mediationBinder().Bind<PopupWindowView, PopupWindowMediator>();
      context.mediationBinder().Bind<TranslateTextView, TranslateTextMediator>();
      context.mediationBinder().Bind<TranslateRichTextView, TranslateRichTextMediator>();
      dispatcher = &context.dispatcher();
      // Titles are added in the order the events arrive, so a test can check the sequence of
      // popups as well as their number.
      dispatcher->AddListener<PopupOpenedEventData>(FrameworkEvents::POPUP_OPENED,
                                                    [this](const PopupOpenedEventData& e) { opened.push_back(e.title); });
      dispatcher->AddListener<PopupClosedEventData>(FrameworkEvents::POPUP_CLOSED,
                                                    [this](const PopupClosedEventData& e) { closed.push_back(e.title); });
    }));
  }
  // Runs before any member is destroyed, so whatever the context does on its way out still finds
  // the services and the two title lists. The handle gives null when a test has already destroyed
  // the root, and then nothing is left to do.
  ~TextStage() {
    if (test::ContextRoot* alive = root.Get()) engine.DestroyImmediate(alive->gameObject());
  }
  TextStage(const TextStage&) = delete;
  TextStage& operator=(const TextStage&) = delete;

  // Writes the scene and loads it; the frame that loads it starts its views.
  engine::Scene& Load(const std::string& path, std::string_view text) {
    // The file has to be there before the load, which reads it by the same path.
    folder.Write(path, text);
    engine::Scene& scene = test::LoadSceneNow(engine, path, kFrame);
    engine.Tick(kFrame);
    return scene;
  }
  // The constructor writes this scene but does not load it, so a test that needs the PopupView on
  // stage calls this.
  engine::Scene& LoadPopups() { return Load("Assets/Popups.scene", kPopupScene); }
  void Unload(const std::string& path) {
    // The unload is only requested here; the tick after it carries it out before the method
    // returns.
    engine.scenes().UnloadSceneAsync(path);
    engine.Tick(kFrame);
  }
  void Wait(float seconds) {
    // Ticks whole frames until their sum reaches the given time, so it may run up to a frame over:
    // Wait(0.02f) makes two ticks, about 0.033 seconds. Zero makes none.
    for (float t = 0; t < seconds; t += kFrame) engine.Tick(kFrame);
  }
  engine::GameObject& Object(const engine::Scene& scene, std::string_view path) const {
    engine::GameObject* object = scene.Find(std::string(path));
    // Throwing with the path makes a mistyped name fail at once, where a null would crash later in
    // the test.
    if (!object) throw std::logic_error("no object " + std::string(path));
    return *object;
  }

  static constexpr float kFrame = 1.0f / 60;

  const test::TempFolder folder{"orvo-texts"};
  content::TypeRegistry registry;
  content::Assets assets;
  engine::Engine engine;
  content::SceneLoader loader;
  // A handle and not a plain pointer, as a test may destroy the root before the stage ends.
  engine::Handle<test::ContextRoot> root;
  std::shared_ptr<TranslationService> translation;
  std::shared_ptr<PopupService> popups;
  // Belongs to the context, so it must not be used once the root is gone.
  mediation::Dispatcher* dispatcher = nullptr;
  std::vector<std::string> opened;
  std::vector<std::string> closed;
};

}  // namespace orvo::services_test
