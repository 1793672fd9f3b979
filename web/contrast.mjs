// The high-contrast choice: every text on the page, the screen's included,
// at least 4.5:1 against its background (the build writes the screen's
// colours for it: web/page_constants.cpp). The PC's own colours are the
// default; the choice is remembered in this browser, and until one is made
// the system's "more contrast" setting makes it.
const STORED = "chargen-contrast";

function stored() {
    try {
        return window.localStorage.getItem(STORED);
    } catch {
        return null;
    }
}

export function highContrast() {
    const choice = stored();
    if (choice === "more" || choice === "pc") return choice === "more";
    return window.matchMedia("(prefers-contrast: more)").matches;
}

// toggle: a button (aria-pressed) that switches the choice, or null.
export function attachContrast(toggle) {
    const apply = (more) => {
        document.documentElement.classList.toggle("contrast", more);
        toggle?.setAttribute("aria-pressed", String(more));
    };
    apply(highContrast());
    toggle?.addEventListener("click", () => {
        const more = !document.documentElement.classList.contains("contrast");
        try {
            window.localStorage.setItem(STORED, more ? "more" : "pc");
        } catch {
            // Not remembered where the browser refuses storage; it still applies.
        }
        apply(more);
    });
    window.matchMedia("(prefers-contrast: more)").addEventListener?.("change", () => apply(highContrast()));
}
