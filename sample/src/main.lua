-- Entry script of the sample game.
function main()
    print("sample game: main")
end
