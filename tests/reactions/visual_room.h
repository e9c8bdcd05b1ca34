#pragma once
// The room of the visual and animation reactions (see reaction_stage.h), with its records in
// tests/fixtures/visual/Assets/Game/Records. Its Button is the interactable; the reactions under
// test are the ones of its on-click operation "press".
//
//   Room
//     Lamp   sprite, alpha 0              Sea  sprite, alpha 1          Hills  sprite, alpha 0
//     Shelf  sprite { Book: sprite; Dust: inactive, sprite }
//     Title  rich text, alpha 1           Subtitle  rich text, alpha 0
//     Door, Clock  animators of Door.asset (Closed -Open-> Opened; Bool Locked, default true)
//     Fire   particles, not playing { Embers: particles, not playing }   10 a second, 2 s lives
//     Tv     a video of 4 s, not playing  Guard  skeleton of Guard.asset (skins default, Winter)
//     Box    a dynamic body without gravity, mass 1                       Push  at (2, 0)
//     Tray (20, 0): a collision list holding Tile1 (19, 0) and Tile2 (21, 0), dynamic bodies
//     Screen the colour and image fader (a ScreenFade), handed to the button's fade service
#include <string>

#include "reactions/reaction_stage.h"
#include "scenes/fade_service.h"

namespace orvo::test {

constexpr const char* kVisualObjects = R"(
  {"name": "Lamp", "components": [{"type": "SpriteRenderer", "color": [1, 1, 1, 0]}]},
  {"name": "Sea", "components": [{"type": "SpriteRenderer"}]},
  {"name": "Hills", "components": [{"type": "SpriteRenderer", "color": [1, 1, 1, 0]}]},
  {"name": "Shelf", "components": [{"type": "SpriteRenderer"}], "children": [
    {"name": "Book", "components": [{"type": "SpriteRenderer"}]},
    {"name": "Dust", "active": false, "components": [{"type": "SpriteRenderer"}]}]},
  {"name": "Title", "components": [{"type": "RichText", "text": "Hello"}]},
  {"name": "Subtitle", "components": [{"type": "RichText", "text": "World", "color": [1, 1, 1, 0]}]},
  {"name": "Door", "components": [{"type": "Animator", "controller": {"asset": "Assets/Game/Records/Door.asset"}}]},
  {"name": "Clock", "components": [{"type": "Animator", "controller": {"asset": "Assets/Game/Records/Door.asset"}}]},
  {"name": "Fire", "components": [
    {"type": "ParticleSystem", "playOnAwake": false, "rateOverTime": 10, "startLifetime": 2, "startSpeed": 0}],
   "children": [{"name": "Embers", "components": [
    {"type": "ParticleSystem", "playOnAwake": false, "rateOverTime": 10, "startLifetime": 2, "startSpeed": 0}]}]},
  {"name": "Tv", "components": [
    {"type": "VideoPlayer", "clip": {"asset": "Assets/Game/Records/News.asset"}, "playOnAwake": false}]},
  {"name": "Guard", "components": [
    {"type": "SkeletonAnimation", "skeletonData": {"asset": "Assets/Game/Records/Guard.asset"}}]},
  {"name": "Box", "components": [{"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D"}]},
  {"name": "Push", "position": [2, 0, 0]},
  {"name": "Tray", "position": [20, 0, 0], "components": [
    {"type": "CollisionList", "ComponentName": "Tile"},
    {"type": "BoxCollider2D", "size": [4, 4], "isTrigger": true}, {"type": "Rigidbody2D", "bodyType": "Kinematic"}]},
  {"name": "Tile1", "position": [19, 0, 0], "components": [
    {"type": "CollisionListTag", "overrideObjectName": "Tile"},
    {"type": "BoxCollider2D", "size": [0.5, 0.5]}, {"type": "Rigidbody2D", "gravityScale": 0}]},
  {"name": "Tile2", "position": [21, 0, 0], "components": [
    {"type": "CollisionListTag", "overrideObjectName": "Tile"},
    {"type": "BoxCollider2D", "size": [0.5, 0.5]}, {"type": "Rigidbody2D", "gravityScale": 0}]},
  {"name": "Screen", "components": [{"type": "ScreenFade"}, {"type": "Fader"}]}
)";

// The room's scene with `reactions` (a JSON list) in the button's operation and `more` objects
// (a JSON list's inside, may be empty) beside the room's own.
inline std::string VisualScene(const std::string& reactions, const std::string& more = "") {
  return RoomOf(PressButton(reactions) + "," + kVisualObjects + (more.empty() ? "" : "," + more));
}

struct VisualRoom : ReactionStage {
  explicit VisualRoom(const std::string& sceneText) : ReactionStage("visual", sceneText) {
    fader = &Get<Fader>("Screen");
    fades.SetColorFader(fader);
    fades.SetImageFader(fader);
    button->services.fade = &fades;
    Frames(1);  // the tray's physics finds the tiles inside it
  }

  FadeService fades;
  Fader* fader = nullptr;
};

}  // namespace orvo::test
