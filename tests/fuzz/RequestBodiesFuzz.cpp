// The game service's request bodies: the first byte picks the reader (sign-in, a name, an
// achievement report, a replay's header and frames), the rest is the body.

#include "Server/ApiError.h"
#include "Server/RequestBodies.h"
#include "Server/SubmittedReplay.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string body = fuzz::Text(data + 1, size - 1);
  try {
    switch (data[0] % 4) {
      case 0: {
        const server::SignInBody r = server::ReadSignInBody(body);
        if (r.deviceKey.size() < server::kShortestDeviceKey) __builtin_trap();
        break;
      }
      case 1: server::ReadNameBody(body); break;
      case 2: {
        const server::AchievementReport r = server::ReadAchievementBody(body);
        if (!(r.progress >= 0 && r.progress <= 100)) __builtin_trap();
        break;
      }
      default: server::ReadReplayFacts(body, BOGIE_CONTENT_DIR); break;
    }
  } catch (const server::ApiError&) {
  }
  return 0;
}
