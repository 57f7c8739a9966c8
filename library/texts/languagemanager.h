// The library's own texts in German, English or French.
#pragma once

#include <cstdint>
#include <string>

namespace morvane {

class TLanguageManager {
public:
    TLanguageManager();
    virtual ~TLanguageManager() = default;

    // 0 German, 2 French, any other value English; the byte is kept as given.
    void SelectLanguage(uint8_t language);
    void SetGerman();
    void SetEnglish();
    void SetFrench();

    uint8_t Language = 1;
    std::u16string TextUnknownGroup;
    std::u16string TextUnknownDevice;
    std::u16string TextListCloseError;
    std::u16string TextIndexSearchError;
    std::u16string TextHardwareNotFound;
    std::u16string TextDriverNotFound;
    std::u16string TextInitError;
    std::u16string TextUndefinedInitError;
    std::u16string TextBusError;
    std::u16string TextDriverLost;
};

} // namespace morvane
