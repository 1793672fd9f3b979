"""Getting each program from one screen to the next, whatever the dice rolled.

The programs seed their dice from the clock, so a run can meet screens in a
different order (a question more or less, another class). `advance` looks at
the screen and answers the newest prompt the way the bench's user does:
keep the attributes, say no to the questions, take the first class, put 4
points on each skill, take the first alliance, name the character.
"""

NAME = "Thorn"


def _on(text, *needles):
    return all(n in text for n in needles)


def answer_for(screen_text, state, keys):
    """The key the bench presses at this screen, or None at the final menu."""
    t = screen_text
    if "WHAT NOW?" in t:
        return None
    if "Then you shall be called" in t:
        return b" "
    if "Enter a name for your character" in t:
        return NAME.encode() + b"\r"
    if "CHOOSE A CRYPTIC ALLIANCE" in t:
        return keys["enter"]
    if "Would you like to keep this assignment" in t:
        return b"y"
    if "Press Any Key" in t or "HEY, you should use" in t:
        return b" "
    if "Points Left:" in t and not state.cursor_hidden:
        return b"4"
    if "CHOOSE A CLASS" in t:
        if "(Choose Again)" in t:   # the Esper was refused: take the next class
            return keys["down"] + keys["enter"]
        return keys["enter"]
    if "Do you want any of the following?" in t:
        return b"n"
    if "Keep These Statistics (Y/N)" in t:
        return b"y"
    if "CHOOSE A BASIC STOCK" in t:
        return keys["enter"]
    raise RuntimeError("the bench does not know this screen:\n" + t)


def advance(run, keys, until, limit=60, quiet=0.12):
    """Answers prompts until `until(screen text, state)` holds."""
    for _ in range(limit):
        text = run.screen.text()
        state = run.screen.state()
        if until(text, state):
            return
        key = answer_for(text, state, keys)
        if key is None:
            break
        run.press(key, quiet)
    if not until(run.screen.text(), run.screen.state()):
        raise RuntimeError("the bench lost its way; the screen is:\n" + run.screen.text())


def at_attributes(text, state):
    return "Keep These Statistics (Y/N)" in text and "CHOOSE A CLASS" not in text \
        and "Do you want any" not in text


def at_skill_entry(text, state):
    return _on(text, "Points Left:", "You must assign") and not state.cursor_hidden \
        and "Would you like" not in text


def at_final_menu(text, state):
    return "WHAT NOW?" in text


def at_class_list(text, state):
    return "CHOOSE A CLASS" in text and "You do not have a Mental" not in text
