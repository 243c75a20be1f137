#pragma once
// What a renderer writes its drawing into. Free of SDL, so that the game's components, which
// only see renderers from outside, build without its headers.

namespace host {

class DrawList;
class SpriteAtlas;
class TextCache;

struct DrawContext {
  DrawList& list;
  TextCache& text;
  const SpriteAtlas& atlas;
};

}  // namespace host
