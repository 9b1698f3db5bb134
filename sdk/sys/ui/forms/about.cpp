#include "sys/ui/forms/about.h"

#include "assets/dialogs/about.png.h"
#include "sys/app/app.h"
#include "sys/text/format.h"
#include "sys/ui/controls/bitmap.h"
#include "sys/ui/controls/static.h"
#include "sys/ui/controls/textbox.h"
#include "sys/version.h"

namespace quillmark::qmkit::sys::ui::modal {
namespace {

constexpr std::string_view config_text = R"(
<config>
  <forms>
    <form hash="about" padx="12">
      <group layout="hlist" pady="12">
        <bitmap hash="about_c::bitmap" style="sunken" size="fit"/>
        <sep size="12"/>
        <group>
          <sep/>
          <static hash="about_c::text00" style="center" size="fit"/>
          <sep size="12"/>
          <static hash="about_c::text01" style="center" size="fit"/>
          <sep size="12"/>
          <static hash="about_c::text02" style="center" size="fit"/>
          <sep size="12"/>
          <static hash="about_c::text03" style="center" size="fit"/>
          <sep size="12"/>
          <static hash="about_c::text04" style="center" size="fit"/>
          <sep/>
          <static style="hline" size="32"/>
          <static hash="about_c::text05" style="center" size="fit"/>
          <sep size="12"/>
          <textbox hash="about_c::textbox00" style="sunken lock_scrolls readonly" size="92"/>
          <sep size="12"/>
          <static hash="about_c::text06" style="center" size="fit"/>
          <sep size="12"/>
          <textbox hash="about_c::textbox01" style="sunken lock_scrolls readonly" size="100"/>
        </group>
      </group>
      <sep size="4"/>
      <group layout="hlist" size="32">
        <sep/>
        <button hash="accept" size="80">Ok</button>
        <sep/>
      </group>
      <sep size="20"/>
    </form>
  </forms>
  <modals>
    <modal hash="about">
      <form>about</form>
    </modal>
  </modals>
</config>)";

constexpr const char* rights_notice = "Copyright \xA9 Quillmark and contributors. All rights reserved.";

constexpr const char* team_credits =
    "Development: the VeltraFX contributors\n\n"
    "Image files: OpenEXR, Imath, libpng, LibTIFF, zlib and libjpeg-turbo, based in part on the work of the "
    "Independent JPEG Group\n\n"
    "Fonts and icons: DejaVu, GNU Unifont, the X11 fixed fonts and Tabler Icons\n\n"
    "Tone mapping: \"Photographic Tone Reproduction for Digital Images\", SIGGRAPH 2002\n\n"
    "Response curves: \"What is the Space of Camera Response Functions?\", CVPR 2003\n\n"
    "Skies: \"A Practical Analytic Model for Daylight\", SIGGRAPH 1999, and \"An Analytic Model for Full Spectral "
    "Sky-Dome Radiance\", SIGGRAPH 2012\n\n"
    "Colour: the standard observer and the daylight components of the CIE";

constexpr const char* beta_credits =
    "Our thanks go to every artist who tries an early build on real work and takes the time to tell us what went "
    "wrong.";

}  // namespace

void about_c::show(hinstance_t module, hwnd_t owner, const char* product_name, const app_c* application) {
    if (!application) application = app_c::current();
    about_c box(assets::about_png(), {.app_title = application ? narrow(application->title()) : product_name,
                                      .sdk_line = format("QMKIT %s - %s - %s", sdk_version, __DATE__, __TIME__),
                                      .build_line = format("Build %u", sdk_build_number),
                                      .web_address = web_address,
                                      .team_heading = "Quillmark Development Team:",
                                      .team_credits = team_credits,
                                      .beta_heading = "Special thanks to our Beta Testers:",
                                      .beta_credits = beta_credits});
    box.run_native(module, owner, format("About %s", product_name).c_str());
}

dialog_result about_c::do_modal(wnd_c* parent, hinstance_t module, hwnd_t owner, const char* title, const char*) {
    return run_form(config_text, L"about", parent, module, owner, title);
}

void about_c::on_form_loaded() {
    if (auto* const bitmap = find_child<control::bitmap_c>(L"about_c::bitmap")) bitmap->set_image(image_);

    const std::string_view lines[] = {texts_.app_title,  texts_.sdk_line,     rights_notice,      texts_.web_address,
                                      texts_.build_line, texts_.team_heading, texts_.beta_heading};
    for (size_t i = 0; i < std::size(lines); ++i) {
        auto* const line = find_child<control::static_c>(format(L"about_c::text%02u", i));
        if (line) line->set_label(widen(lines[i]));
    }

    const std::string_view credits[] = {texts_.team_credits, texts_.beta_credits};
    for (size_t i = 0; i < std::size(credits); ++i) {
        auto* const box = find_child<control::textbox_c>(format(L"about_c::textbox%02u", i));
        if (box) box->set_text(widen(credits[i]));
    }
}

}  // namespace quillmark::qmkit::sys::ui::modal
