// The generators in a web page: the page says which one to run.
#include <initializer_list>
#include <string_view>

#include "programs/driver.h"
#include "rules/profile.h"
#include "platform/pc.h"
#include "platform/web/web_host.h"

namespace {

// The profile of the program the page names; HUMANGEN for a name it does not
// know.
const gen::GenotypeProfile& profile_for(std::string_view program) {
    for (const gen::GenotypeProfile* p : {&gen::humangen_profile(), &gen::altergen_profile(), &gen::beastgen_profile()})
        if (p->program_name == program) return *p;
    return gen::humangen_profile();
}

}  // namespace

int main() {
    web::WebHost host;
    pc::Pc pc(host);
    gen::run_generator(profile_for(web::requested_program()), pc);
}
