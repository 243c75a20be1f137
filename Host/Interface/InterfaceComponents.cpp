#include "Host/Interface/InterfaceComponents.h"

#include "Host/Core/ComponentRegistry.h"
#include "Host/Core/ContentAssets.h"
#include "Host/Interface/Canvas.h"
#include "Host/Interface/Font.h"
#include "Host/Interface/Image.h"
#include "Host/Interface/RectTransform.h"
#include "Host/Interface/Text.h"
#include "Host/Interface/TextMesh.h"

namespace host {

namespace {
// Fonts come from the system, whatever the content folder.
void UseFonts(Runtime& runtime, const std::string&) { Font::InstallFinder(runtime); }
}  // namespace

void RegisterInterfaceComponents() {
  auto& r = ComponentRegistry::Global();
  r.Add<Canvas>();
  r.Add<RectTransform>();
  r.Add<Image>();
  r.Add<Text>();
  r.Add<TextMesh>();
  AddContentAssets(&UseFonts);
}

}  // namespace host
