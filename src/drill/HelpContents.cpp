/*
 * Builds the help panel's HTML from string literals joined in order, with two reused pieces: the
 * sentence that opens the Flashcards menu and a helper that makes key names bold and red. The
 * algorithm section puts the draw in CardSelection.cpp into words, and nothing generates one from
 * the other. The pool there is every card whose right ratio is at most the lowest ratio plus the
 * tolerance divided by 100. With a lowest ratio of 0.7 and a tolerance of 10 the bound is 0.8. A
 * tolerance of 0 keeps only the lowest, and 100 raises the bound by 1.0, past every ratio from 0
 * to 1.
 */
#include "drill/HelpContents.h"

namespace TabHelp {

// Headings close with upper-case tags and paragraphs are left open; the rich
// text engine reads both, and the text stays as it has always been written.
QString contents()
{
    // Shared by steps 1 and 2, which both begin by opening the menu. Step 4 writes its own
    // sentence ending in "bring up a drop-down menu", so a change to the menu's wording has to be
    // made in both places.
    const QString openMenu
        = QStringLiteral("<p>Click \"Flashcards\" near the top-left corner of the window to open a drop-down menu.");
    // key("R") gives <b style="color:red; ">R</b>. The name goes in through QLatin1String, so only
    // single-byte characters come out as written, which covers the ENTER, R and W passed below.
    const auto key = [](const char* name) {
        return QStringLiteral("<b style=\"color:red; \">") + QLatin1String(name) + QStringLiteral("</b>");
    };

    // The pieces are added to the result in sequence, and paragraphs follow one another without
    // closing </p> tags, as the note above allows. A piece that begins with a blank instead of
    // <p>, as the sentence on an empty question cell does, continues the paragraph before it. The
    // sentence about emptying the tolerance box matches ChooseNextCard, where text that does not
    // read as a whole number gives deck order. A decimal such as 2.5 fails toInt in the same way.
    return QStringLiteral("<h1>How to use this program</H1>")
        + QStringLiteral("<h3>STEP 1: CREATE A FLASHCARDS FILE</H3>")
        + QStringLiteral("<p>Get or make a .docx document that holds one table of two or three columns "
                         "and nothing else.")
        + QStringLiteral("<p>Put the text of a question into each cell of the leftmost column and that "
                         "question's answer into the cell to its right. These two columns hold text only.")
        + QStringLiteral("<p>You may add a third column whose cells hold a picture or nothing; any mix of "
                         "the two is allowed.")
        + QStringLiteral(" If you leave a question cell empty, the picture in the third (right-most) column "
                         "serves as the question.")
        + openMenu + QStringLiteral("<p>Choose \"Create\" in that menu and go to your document.")
        + QStringLiteral("<p>Double-click the document to create a set of flashcards in its directory. A box "
                         "saying \"Success\" pops up, and the new file has the document's name with "
                         "\".flashcards\" in place of \".docx\". If this fails, your document breaks the rules "
                         "above or your anti-virus software objects: fix the document or the anti-virus "
                         "settings and try again.")
        + QStringLiteral("<p>The pictures of the document are copied into the directory Quillory_images, "
                         "which is made inside the directory of the flashcards file. If you move the "
                         "flashcards file to another directory, move its Quillory_images directory along "
                         "with it.")
        + QStringLiteral("<p>WARNING1: Creating flashcards deletes every file in their sub-directory of "
                         "Quillory_images; afterwards that sub-directory holds only the pictures of your "
                         "document.")
        + QStringLiteral("<p>WARNING2: If your document includes the same picture more than once, Quillory "
                         "does not work properly.")
        + QStringLiteral("<h3>STEP 2: OPEN THE FLASHCARDS FILE</H3>") + openMenu
        + QStringLiteral("<p>Choose \"Open\" in that menu and go to your flashcards file.")
        + QStringLiteral("<p>Double-click the flashcards file to show three panel tabs: DRILL, LIST and HELP. "
                         "Click a tab to show its panel; the text you are reading is on the HELP panel.")
        + QStringLiteral("<p>The LIST panel shows the first paragraph of every question and answer, how many "
                         "of your answers were right and how many wrong, and the location on disk from which "
                         "the program loads each picture. It is there for your information only, though you "
                         "may edit its fields.")
        + QStringLiteral("<p>The DRILL panel is where you practise answering the questions.")
        + QStringLiteral("<h3>STEP 3: PRACTICE ANSWERING THE QUESTIONS</H3>")
        + QStringLiteral("<p>The DRILL panel first shows you the question side of a card: a text question "
                         "inside a red box. For a card with a picture whose question is only a question mark "
                         "(?), you see the question mark in the red box and the picture above the box.")
        + QStringLiteral("<p>Click NEXT to see the answer.")
        + QStringLiteral("<p>Click RIGHT or WRONG at the bottom of the window to score your answer, or click "
                         "NEXT to leave it uncounted. Either way the next question comes.")
        + QStringLiteral("<p>Repeat this as often as you like.")
        + QStringLiteral("<p>The score of the card on view shows at the bottom of the window.")
        + QStringLiteral("<p>Once you have clicked NEXT, the ") + key("ENTER")
        + QStringLiteral(" key acts as NEXT, the ") + key("R") + QStringLiteral(" key as RIGHT and the ") + key("W")
        + QStringLiteral(" key as WRONG. Clicking anywhere but on NEXT ends this until you click NEXT again.")
        + QStringLiteral("<h4>THE ALGORITHM</H4>")
        + QStringLiteral("<p>Questions are drawn at random from a pool made of the cards with the lowest %right "
                         "score and those whose %right score exceeds the lowest by no more than n%, where n is "
                         "the number in the %TOLERANCE box at the bottom right of the window. So the cards you "
                         "are most likely to answer wrong come most often. Type 0 into the box to keep only the "
                         "cards with the very lowest score in the pool, or 100 to put all cards in it.")
        + QStringLiteral("<p>Empty the %TOLERANCE box completely, blanks included, to have the cards come in "
                         "sequential order.")
        + QStringLiteral("<h3>STEP 4: SAVE YOUR SCORES</H3>")
        + QStringLiteral("<p>Click \"Flashcards\" near the top-left corner of the window to bring up a "
                         "drop-down menu.")
        + QStringLiteral("<p>Choose \"Save\" to save your current scores, together with any edits you made in "
                         "the LIST panel, so that they are there the next time you open the flashcards file. "
                         "Without Save they are lost.")
        + QStringLiteral("<h3>STEP 5: CLOSE THE PROGRAM</H3>")
        + QStringLiteral("<p>Close the program with \"Exit\" in the menu \"Flashcards\", or click the \"x\" at "
                         "the top right-hand corner of the window.");
}

}
