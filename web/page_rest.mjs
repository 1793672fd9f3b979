// What a program page needs only once its program takes input: the answers'
// buttons, the touch gestures, the screen reader's copy of the screen and the
// finished character's files and link. page.mjs loads it (as
// page_rest.bundle.mjs) with the rest of the program, after the first screen;
// nothing reaches the program before both are in place.
export { Answers } from "./answers.mjs";
export { CSV_TYPE, JSON_TYPE, MARKDOWN_TYPE, TEXT_TYPE, download, linkFragment, recordOfLink } from "./keep.mjs";
export { Mirror } from "./mirror.mjs";
export { attachTouch } from "./touch.mjs";
