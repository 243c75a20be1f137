#include "Scripts/Controls/DeviceText.h"

#include "Host/Core/Runtime.h"
#include "Host/Interface/Text.h"
#include "Host/Interface/TextMesh.h"
#include "Scripts/Controls/PlayerControls.h"

void DeviceText::Start() { Show(static_cast<int>(CurrentDevice(runtime()))); }

// Whatever else hides the text meanwhile (a start sign going) is left alone until the device changes.
void DeviceText::Update() {
  if (const int d = static_cast<int>(CurrentDevice(runtime())); d != shown_) Show(d);
}

void DeviceText::Show(int device) {
  shown_ = device;
  const auto d = static_cast<ControlDevice>(device);
  const std::string& words = d == ControlDevice::Pad ? pad : d == ControlDevice::Touch ? touch : keys;
  if (auto* mesh = gameObject().GetComponent<host::TextMesh>()) {
    if (mesh->text != words) mesh->text = words;
    // Only the mesh component is switched off for empty words, not the object, so Update keeps
    // running and can bring the text back.
    mesh->SetEnabled(!words.empty());
  }
  if (auto* text = gameObject().GetComponent<host::Text>()) {
    if (text->text != words) text->text = words;
    text->SetEnabled(!words.empty());
  }
}
