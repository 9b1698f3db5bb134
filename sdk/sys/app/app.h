#pragma once

#include <span>
#include <string_view>

#include "sys/base.h"
#include "sys/ids.h"
#include "sys/io/path.h"
#include "sys/log.h"
#include "sys/text/args.h"
#include "sys/text/string.h"

namespace quillmark::qmkit::sys {

/// What `app_c::get_path` can name in the user folder.
enum class app_path { product_config = 1, config, layout, script, theme };

/// The application object: one per process, made after `startup`. It knows the product and its folders, and sees
/// every log message while it lives.
class app_c : public xclass_c<base_c, cid::app> {
public:
    /// `module` is the plug-in's own module handle. Without a registry key there is no product code and no folder;
    /// without arguments the host program's command line is taken.
    app_c(void* module, const char* registry_key, std::string_view title,
          std::span<const wchar_t* const> arguments = {});
    ~app_c() override;
    app_c(const app_c&) = delete;
    app_c& operator=(const app_c&) = delete;

    /// The application object, or null when there is none.
    static app_c* current();

    /// Takes the product code from a key "Software\maker\product" ("qmkit" from any other text), finds the folders
    /// and creates the user's. The key itself is never opened.
    void set_registry_key(const char* key);
    void create_user_folders() const;

    /// The file `name` of that kind, with the kind's extension; without a name, the kind's folder. The product's
    /// configuration is one file and needs no name. Empty when there is no user folder.
    path_c get_path(app_path kind, std::wstring_view name = {}) const;

    /// Receives every log message, after the handler that was installed before this object.
    virtual void on_message(log_level level, const char* topic, const char* text, void* extra);

    void* module() const { return module_; }
    const args_c& args() const { return args_; }
    const wstring_c& title() const { return title_; }
    const string_c& registry_key() const { return registry_key_; }
    const string_c& product_code() const { return product_code_; }
    /// The host program's executable.
    const path_c& program_file() const { return program_file_; }
    const path_c& program_folder() const { return program_folder_; }
    const path_c& temp_folder() const { return temp_folder_; }
    const path_c& user_folder() const { return user_folder_; }

private:
    static void message_hook(log_level level, const char* topic, const char* text, void* extra);
    /// Ends being current and takes the hook out of the log.
    static void unhook();

    void* module_;
    args_c args_;
    wstring_c title_;
    string_c registry_key_;
    string_c product_code_;
    path_c program_file_;
    path_c program_folder_;
    path_c temp_folder_;
    path_c user_folder_;
};

}  // namespace quillmark::qmkit::sys
