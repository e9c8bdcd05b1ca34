#!/usr/bin/env python3
"""The JSON Schema that `orvo-play schema` writes, judged by a validator that is not ours (Debian's
python3-jsonschema): it is a valid draft-07 schema; every content file of the sample game and of
the fixture games that load cleanly passes it; the fixture files written broken on purpose, and
sample files broken the ways an author breaks them, are refused at the place that is wrong, while
the short forms the loader takes (no "type" where one type fits, enumerations by number) pass.

Usage: validate_content_schema.py ORVO_PLAY SOURCE_DIR
"""
import copy
import json
import pathlib
import subprocess
import sys

# Fixture folders whose files the loader takes, bar those listed below: the schema takes each one.
# (Not here: tests/fixtures/bundles, whose scenes are only sized, and content/good and root/game,
# written for the tests' own types.)
VALID_FIXTURES = [
    "check/base", "click", "conditions", "content/media", "inspection", "interaction", "online", "physics_layers",
    "player", "remember", "root/cloud-off", "root/reentrant", "scene_controller", "settings", "story",
    "translations/damaged-game", "variables", "walking",
]
# Fixture files written broken on purpose in a way a schema can see, each with the place the schema
# must name (a JSON pointer into the file). The rest of them are broken in ways only the loader
# sees (a missing file, an id used twice, a category without an id).
REFUSED_FIXTURES = {
    "player/Assets/Game/Scenes/NoArea.scene": "/objects/2/components/0",
    "settings/Assets/Game/Bad/StoryWithoutCatalogue.asset": "/",
    "variables/Assets/Broken/MisspelledRoot.asset": "/",
    "variables/Assets/Broken/RequirementScope.asset": "/scope",
}

CONTENT_SUFFIXES = {".scene", ".template", ".asset"}


def content_files(root):
    return sorted(p for p in root.rglob("*") if p.is_file() and (p.suffix in CONTENT_SUFFIXES or p.name == "game.json"))


def every_error(errors):
    """The errors and every error under them (anyOf and if/then keep theirs in `context`)."""
    for error in errors:
        yield error
        yield from every_error(error.context or [])


def pointer(path):
    return "/" + "/".join(str(p) for p in path)


def at(document, path):
    for key in path:
        document = document[key]
    return document


def typed(document, type_name, path=()):
    """The path of the first object whose "type" is type_name."""
    if isinstance(document, dict):
        if document.get("type") == type_name:
            return path
        items = document.items()
    elif isinstance(document, list):
        items = enumerate(document)
    else:
        return None
    for key, value in items:
        found = typed(value, type_name, path + (key,))
        if found is not None:
            return found
    return None


def case(file, locate, change, where, valid=False):
    """A sample file with a part changed by `change(part)`: the first record or component whose type
    is `locate`, or the part at the path `locate`; `where` is the path below that part that the
    schema must name (refused cases)."""
    return {"file": file, "locate": locate, "change": change, "where": where, "valid": valid}


def put(key, value):
    def change(record):
        record[key] = value
    return change


def drop(key):
    def change(record):
        del record[key]
    return change


ROOM = "Assets/Demo/Scenes/Room.scene"
CHAPTER = "Assets/Demo/Chapters/Chapter1.asset"
CASES = {
    "an unknown field (a typo)": case(ROOM, "SpriteRenderer", put("colour", [1, 1, 1, 1]), ()),
    "an unknown component type": case(ROOM, "SpriteRenderer", put("type", "SpriteRender"), ("type",)),
    "a value no enumeration has": case(ROOM, "SceneCommonObjectsView", put("sceneType", "Regullar"), ("sceneType",)),
    "an enumeration by its number": case(ROOM, "SceneCommonObjectsView", put("sceneType", 2), (), valid=True),
    "a text for a number": case(ROOM, "DelayReaction", put("delaySeconds", "0.5"), ("delaySeconds",)),
    "a vector of four": case(ROOM, "BoxCollider2D", put("size", [1, 2, 3, 4]), ("size",)),
    "a colour of five hex digits": case(ROOM, "SpriteRenderer", put("color", "#12345"), ("color",)),
    "a colour channel above 1": case(ROOM, "SpriteRenderer", put("color", [2, 0, 0, 1]), ("color",)),
    "a reaction without its type, where many types fit": case(ROOM, "DebugReaction", drop("type"), ()),
    "an operation without its type, where one type fits": case(ROOM, "Operation", drop("type"), (), valid=True),
    "a reaction where a condition belongs": case(ROOM, "AnimationCondition", put("type", "DebugReaction"), ()),
    "a reference to a record that is no .asset": case(
        ROOM, "PlayMusicOnStart", put("track", {"asset": "Assets/Demo/Audio/Music.json"}), ("track",)),
    "a scene path that climbs out": case(
        "Assets/Resources/Game Settings.asset", "GameSettings", put("mainMenuScene", {"scene": "Assets/../Menu.scene"}),
        ("mainMenuScene", "scene")),
    "a reference with a second key": case(
        ROOM, "NavigationAgent", put("area", {"object": "Room/Floor", "scene": "x"}), ("area",)),
    "no record where one may be left empty": case(ROOM, "Animator", put("controller", None), (), valid=True),
    "a component without its type": case(ROOM, "SpriteRenderer", drop("type"), ()),
    "an object's field misspelt": case(ROOM, ("objects", 0), put("postion", [0, 0, 0]), ()),
    "an object named with a slash": case(ROOM, ("objects", 0), put("name", "Room/Left"), ("name",)),
    "an object without a name": case(
        "Assets/Demo/Templates/Game Root.template", ("object",), drop("name"), ()),
    "a record file without its type": case(CHAPTER, (), drop("type"), ()),
    "a record file with an id": case(CHAPTER, (), put("id", "first"), (), valid=True),
    "game.json without its first scene": case("game.json", (), drop("firstScene"), ()),
    "game.json's sorting layers without Default": case(
        "game.json", (), put("sortingLayers", ["Background"]), ("sortingLayers",)),
}


def check_case(validator, source, name, edit, failures):
    path = source / "content/demo" / edit["file"]
    document = json.loads(path.read_text())
    locate = edit["locate"]
    where = typed(document, locate) if isinstance(locate, str) else locate
    if where is None:
        failures.append(f"{name}: {edit['file']} holds no {locate} any more; pick another")
        return
    edit["change"](at(document, where))
    errors = list(every_error(validator.iter_errors(document)))
    if edit["valid"]:
        if errors:
            failures.append(f"{name}: refused at {pointer(errors[0].absolute_path)}: {errors[0].message}")
        return
    expected = where + edit["where"]
    places = {tuple(e.absolute_path) for e in errors}
    if not errors:
        failures.append(f"{name}: taken, but the loader refuses it")
    elif expected not in places:
        failures.append(f"{name}: refused, but not at {pointer(expected)}: at "
                        + ", ".join(sorted(pointer(p) for p in places)))


def main():
    orvo_play, source = sys.argv[1], pathlib.Path(sys.argv[2])
    try:
        import jsonschema
    except ImportError:
        print("python3-jsonschema is not installed; the Makefile's PACKAGES name it, and `make test` installs it")
        return 1
    written = subprocess.run([orvo_play, "schema"], capture_output=True, text=True)
    if written.returncode != 0:
        print(f"orvo-play schema exited with {written.returncode}: {written.stderr}")
        return 1
    schema = json.loads(written.stdout)
    jsonschema.Draft7Validator.check_schema(schema)
    validator = jsonschema.Draft7Validator(schema)

    failures = []
    games = [source / "content/demo"] + [source / "tests/fixtures" / f for f in VALID_FIXTURES]
    fixtures = source / "tests/fixtures"
    checked = 0
    for game in games:
        files = [f for f in content_files(game)
                 if not f.is_relative_to(fixtures) or str(f.relative_to(fixtures)) not in REFUSED_FIXTURES]
        if not files:
            failures.append(f"{game}: no content files there")
        for file in files:
            checked += 1
            try:
                document = json.loads(file.read_text())
            except json.JSONDecodeError as error:
                failures.append(f"{file.relative_to(source)}: not JSON: {error}")
                continue
            best = jsonschema.exceptions.best_match(validator.iter_errors(document))
            if best is not None:
                failures.append(f"{file.relative_to(source)}: {pointer(best.absolute_path)}: {best.message[:300]}")
    for relative, expected in REFUSED_FIXTURES.items():
        document = json.loads((source / "tests/fixtures" / relative).read_text())
        places = {pointer(e.absolute_path) for e in every_error(validator.iter_errors(document))}
        if expected not in places:
            failures.append(f"tests/fixtures/{relative}: not refused at {expected}"
                            + (": at " + ", ".join(sorted(places)) if places else ": taken"))
    for name, edit in CASES.items():
        check_case(validator, source, name, edit, failures)

    for failure in failures:
        print(failure)
    passed = checked + len(REFUSED_FIXTURES) + len(CASES) - len(failures)
    print(f"{checked} files, {len(REFUSED_FIXTURES)} broken fixtures, {len(CASES)} changed files")
    print(f"{passed} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
